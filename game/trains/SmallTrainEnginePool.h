#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/SmallTrainEngine.h"

namespace _Game::Pools::Train {

/// The idle SmallTrainEngine objects of the game scene.
class SmallTrainEnginePool final : public _Tools::Helpers::GenericObjectPool<_Game::Train::SmallTrainEngine> {
    RH_COMPONENT(SmallTrainEnginePool)
};

}  // namespace _Game::Pools::Train
