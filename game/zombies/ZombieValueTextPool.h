#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/zombies/ZombieValueText.h"

namespace _Game::Pools::Enemy {

/// The idle reward labels of the game scene.
class ZombieValueTextPool final : public _Tools::Helpers::GenericObjectPool<_Game::Enemy::ZombieValueText> {
    RH_COMPONENT(ZombieValueTextPool)
};

}  // namespace _Game::Pools::Enemy
