#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"

namespace _Game::Managers {

/// The price list of the game-speed upgrade.
class WeaponSpeedUpgradeManager final : public SingleStepUpgradeManager {
    RH_COMPONENT(WeaponSpeedUpgradeManager)
public:
    WeaponSpeedUpgradeManager()
        : SingleStepUpgradeManager(Helpers::ConstUtils::WEAPON_SPEED_LEVEL,
                                   Helpers::ConstUtils::WEAPON_SPEED_PRICE) {}

    /// The registered manager while it lives, else nullptr.
    static WeaponSpeedUpgradeManager* Instance() { return _instance.Get(); }

protected:
    void Awake() override {
        if (Register(_instance, *this)) Load();
    }

private:
    static inline Engine::Ref<WeaponSpeedUpgradeManager> _instance;
};

}  // namespace _Game::Managers
