#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/MediumTrainPart.h"

namespace _Game::Pools::Train {

/// The idle MediumTrainPart objects of the game scene.
class MediumTrainPartPool final : public _Tools::Helpers::GenericObjectPool<_Game::Train::MediumTrainPart> {
    RH_COMPONENT(MediumTrainPartPool)
};

}  // namespace _Game::Pools::Train
