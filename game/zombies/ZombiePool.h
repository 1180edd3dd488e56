#pragma once
#include "game/toolkit/GenericObjectPool.h"
#include "game/zombies/Zombie.h"

namespace _Game::Pools::Enemy {

/// The idle zombies of the game scene, ordinary and large alike.
class ZombiePool final : public _Tools::Helpers::GenericObjectPool<_Game::Enemy::Zombie> {
    RH_COMPONENT(ZombiePool)
};

}  // namespace _Game::Pools::Enemy
