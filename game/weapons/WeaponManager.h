#pragma once
#include "engine/core/Event.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Gun {

/// Owns the tower's sequence of weapon models and handles the build-up purchase.
class WeaponManager final : public _Tools::Helpers::Singleton<WeaponManager> {
    RH_COMPONENT(WeaponManager)
public:
    /// Raised once per successful build-up, before the build-up level and price advance.
    Engine::Event<> OnWeaponUpgrade;
};

}  // namespace _Game::Gun
