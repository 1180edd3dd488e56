#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The price list of the tower weapon's build-up to its next model. It registers on wake but
/// loads on start, so it reads level 0 and price 0 until the scene has started.
class WeaponBuildUpUpgradeManager final : public _Tools::Helpers::Singleton<WeaponBuildUpUpgradeManager, TwoPhaseUpgradeManager> {
    RH_COMPONENT(WeaponBuildUpUpgradeManager)
public:
    WeaponBuildUpUpgradeManager()
        : Singleton(Helpers::ConstUtils::WEAPON_BUILD_UP_LEVEL,
                    Helpers::ConstUtils::WEAPON_BUILD_UP_PRICE) {}

protected:
    void Start() override { Load(); }
};

}  // namespace _Game::Managers
