#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/MediumTrainEngine.h"

namespace _Game::Pools::Train {

/// The idle MediumTrainEngine objects of the game scene.
class MediumTrainEnginePool final
    : public _Tools::Helpers::GenericObjectPool<_Game::Train::MediumTrainEngine> {
    RH_COMPONENT(MediumTrainEnginePool)
};

}  // namespace _Game::Pools::Train
