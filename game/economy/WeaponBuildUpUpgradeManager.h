#pragma once
#include "engine/core/Object.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/ConstUtils.h"

namespace _Game::Managers {

/// The price list of the tower weapon's build-up to its next model. It registers on wake but
/// loads on start, so it reads level 0 and price 0 until the scene has started.
class WeaponBuildUpUpgradeManager final : public TwoPhaseUpgradeManager {
    RH_COMPONENT(WeaponBuildUpUpgradeManager)
public:
    WeaponBuildUpUpgradeManager()
        : TwoPhaseUpgradeManager(Helpers::ConstUtils::WEAPON_BUILD_UP_LEVEL,
                                 Helpers::ConstUtils::WEAPON_BUILD_UP_PRICE) {}

    /// The registered manager while it lives, else nullptr.
    static WeaponBuildUpUpgradeManager* Instance() { return _instance.Get(); }

protected:
    void Awake() override { Register(_instance, *this); }
    void Start() override { Load(); }

private:
    static inline Engine::Ref<WeaponBuildUpUpgradeManager> _instance;
};

}  // namespace _Game::Managers
