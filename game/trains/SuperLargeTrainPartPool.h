#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/SuperLargeTrainPart.h"

namespace _Game::Pools::Train {

/// The idle SuperLargeTrainPart objects of the game scene.
class SuperLargeTrainPartPool final
    : public _Tools::Helpers::GenericObjectPool<_Game::Train::SuperLargeTrainPart> {
    RH_COMPONENT(SuperLargeTrainPartPool)
};

}  // namespace _Game::Pools::Train
