/*
 * Turns a request for more tower weapon income into a purchase. The request's callback travels
 * through PurchaseIncome and is called at the end, even when the cash does not cover the price.
 */
#include "game/economy/WeaponIncomeManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/Signals.h"

RH_REGISTER_COMPONENT(_Game::Managers::WeaponIncomeManager);

namespace _Game::Managers {

void WeaponIncomeManager::Start() {
    Signals::OnWeaponIncomeIncrease.Subscribe(this,
                                              &WeaponIncomeManager::WeaponIncome_OnWeaponIncomeIncrease);
}

void WeaponIncomeManager::WeaponIncome_OnWeaponIncomeIncrease(Engine::Action callback) {
    PurchaseIncome(OnWeaponIncomeIncreased, callback);
}

}  // namespace _Game::Managers
