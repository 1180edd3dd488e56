#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The SuperLarge train's carriage, taken from and given back to SuperLargeTrainPartPool.
class SuperLargeTrainPart final : public PooledTrainPart<SuperLargeTrainPart> {
    RH_COMPONENT(SuperLargeTrainPart)
public:
    static constexpr std::string_view PoolName = "SuperLargeTrainPartPool";
};

}  // namespace _Game::Train
