#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The Large train's engine, taken from and given back to LargeTrainEnginePool.
class LargeTrainEngine final : public PooledTrainPart<LargeTrainEngine> {
    RH_COMPONENT(LargeTrainEngine)
public:
    static constexpr std::string_view PoolName = "LargeTrainEnginePool";
};

}  // namespace _Game::Train
