/*
 * Ties the single-step price rule to the level and price keys of the speed upgrade. It loads on
 * wake, so both values are in place before the start phase; it does not change the speed itself.
 */
#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The price list of the game-speed upgrade.
class WeaponSpeedUpgradeManager final : public _Tools::Helpers::Singleton<WeaponSpeedUpgradeManager, SingleStepUpgradeManager> {
    RH_COMPONENT(WeaponSpeedUpgradeManager)
public:
    WeaponSpeedUpgradeManager()
        : Singleton(Helpers::ConstUtils::WEAPON_SPEED_LEVEL,
                    Helpers::ConstUtils::WEAPON_SPEED_PRICE) {}

protected:
    void OnAwake() override { Load(); }
};

}  // namespace _Game::Managers
