#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Enemy {

class Zombie;

/// The scene-wide list of zombies the first tower gun aims at, in the order they came within
/// range. Only zombies write to it: appended without a duplicate check, removed by first
/// occurrence at death; one destroyed without dying reads as absent.
class WeaponTargetManager final : public _Tools::Helpers::Singleton<WeaponTargetManager> {
    RH_COMPONENT(WeaponTargetManager)
public:
    std::vector<Engine::Ref<Zombie>> zombies;
};

}  // namespace _Game::Enemy
