#pragma once
#include <string_view>

#include "game/trains/PooledTrainPart.h"

namespace _Game::Train {

/// The SuperLarge train's engine, taken from and given back to SuperLargeTrainEnginePool.
class SuperLargeTrainEngine final : public PooledTrainPart<SuperLargeTrainEngine> {
    RH_COMPONENT(SuperLargeTrainEngine)
public:
    static constexpr std::string_view PoolName = "SuperLargeTrainEnginePool";
};

}  // namespace _Game::Train
