#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The Medium train's carriage, taken from and given back to MediumTrainPartPool.
class MediumTrainPart final : public PooledTrainPart<MediumTrainPart> {
    RH_COMPONENT(MediumTrainPart)
public:
    static constexpr std::string_view PoolName = "MediumTrainPartPool";
};

}  // namespace _Game::Train
