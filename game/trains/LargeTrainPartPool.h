#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/trains/LargeTrainPart.h"

namespace _Game::Pools::Train {

/// The idle LargeTrainPart objects of the game scene.
class LargeTrainPartPool final : public _Tools::Helpers::GenericObjectPool<_Game::Train::LargeTrainPart> {
    RH_COMPONENT(LargeTrainPartPool)
};

}  // namespace _Game::Pools::Train
