#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The Large train's carriage, taken from and given back to LargeTrainPartPool.
class LargeTrainPart final : public PooledTrainPart<LargeTrainPart> {
    RH_COMPONENT(LargeTrainPart)
public:
    static constexpr std::string_view PoolName = "LargeTrainPartPool";
};

}  // namespace _Game::Train
