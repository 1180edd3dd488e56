#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The Small train's carriage, taken from and given back to SmallTrainPartPool.
class SmallTrainPart final : public PooledTrainPart<SmallTrainPart> {
    RH_COMPONENT(SmallTrainPart)
public:
    static constexpr std::string_view PoolName = "SmallTrainPartPool";
};

}  // namespace _Game::Train
