#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/economy/IncomeUpgradeManager.h"
#include "game/flow/ConstUtils.h"

namespace _Game::Managers {

/// The income per kill of the tower weapons' ammunition, and its price list.
class WeaponIncomeManager final : public IncomeUpgradeManager {
    RH_COMPONENT(WeaponIncomeManager)
public:
    WeaponIncomeManager()
        : IncomeUpgradeManager(Helpers::ConstUtils::WEAPON_INCOME_LEVEL,
                               Helpers::ConstUtils::WEAPON_INCOME_PRICE, Helpers::ConstUtils::WEAPON_INCOME) {
    }

    /// The registered manager while it lives, else nullptr.
    static WeaponIncomeManager* Instance() { return _instance.Get(); }

    /// Raised once per successful income purchase, before the level and price advance.
    Engine::Event<> OnWeaponIncomeIncreased;

protected:
    void Awake() override;
    void Start() override;

private:
    void WeaponIncome_OnWeaponIncomeIncrease(Engine::Action callback);

    static inline Engine::Ref<WeaponIncomeManager> _instance;
};

}  // namespace _Game::Managers
