#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The Medium train's engine, taken from and given back to MediumTrainEnginePool.
class MediumTrainEngine final : public PooledTrainPart<MediumTrainEngine> {
    RH_COMPONENT(MediumTrainEngine)
public:
    static constexpr std::string_view PoolName = "MediumTrainEnginePool";
};

}  // namespace _Game::Train
