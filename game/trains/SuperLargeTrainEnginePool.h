#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/SuperLargeTrainEngine.h"

namespace _Game::Pools::Train {

/// The idle SuperLargeTrainEngine objects of the game scene.
class SuperLargeTrainEnginePool final
    : public _Tools::Helpers::GenericObjectPool<_Game::Train::SuperLargeTrainEngine> {
    RH_COMPONENT(SuperLargeTrainEnginePool)
};

}  // namespace _Game::Pools::Train
