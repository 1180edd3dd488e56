#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/SmallTrainPart.h"

namespace _Game::Pools::Train {

/// The idle SmallTrainPart objects of the game scene.
class SmallTrainPartPool final : public _Tools::Helpers::GenericObjectPool<_Game::Train::SmallTrainPart> {
    RH_COMPONENT(SmallTrainPartPool)
};

}  // namespace _Game::Pools::Train
