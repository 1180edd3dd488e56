#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The Small train's engine, taken from and given back to SmallTrainEnginePool.
class SmallTrainEngine final : public PooledTrainPart<SmallTrainEngine> {
    RH_COMPONENT(SmallTrainEngine)
public:
    static constexpr std::string_view PoolName = "SmallTrainEnginePool";
};

}  // namespace _Game::Train
