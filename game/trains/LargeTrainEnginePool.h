#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/LargeTrainEngine.h"

namespace _Game::Pools::Train {

/// The idle LargeTrainEngine objects of the game scene.
class LargeTrainEnginePool final : public _Tools::Helpers::GenericObjectPool<_Game::Train::LargeTrainEngine> {
    RH_COMPONENT(LargeTrainEnginePool)
};

}  // namespace _Game::Pools::Train
