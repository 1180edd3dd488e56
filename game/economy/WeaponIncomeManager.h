#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/economy/IncomeUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The income per kill of the tower weapons' ammunition, and its price list.
class WeaponIncomeManager final : public _Tools::Helpers::Singleton<WeaponIncomeManager, IncomeUpgradeManager> {
    RH_COMPONENT(WeaponIncomeManager)
public:
    WeaponIncomeManager()
        : Singleton(Helpers::ConstUtils::WEAPON_INCOME_LEVEL,
                    Helpers::ConstUtils::WEAPON_INCOME_PRICE, Helpers::ConstUtils::WEAPON_INCOME) {
    }

    /// Raised once per successful income purchase, before the level and price advance.
    Engine::Event<> OnWeaponIncomeIncreased;

protected:
    void OnAwake() override { Load(); }
    void Start() override;

private:
    void WeaponIncome_OnWeaponIncomeIncrease(Engine::Action callback);
};

}  // namespace _Game::Managers
