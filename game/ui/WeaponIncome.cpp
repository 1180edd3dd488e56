/*
 * Raises each tap as an event, and takes the button's shown values and availability from the
 * current WeaponIncomeManager instance.
 */
#include "game/ui/WeaponIncome.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/WeaponIncomeManager.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::WeaponIncome);

namespace _Game::UI::Upgrade {

void WeaponIncome::Upgrade() {
    // With no subscriber the tap does nothing, and no refresh callback is built.
    if (OnWeaponIncomeIncrease.HasSubscribers()) OnWeaponIncomeIncrease.Raise(RefreshCallback());
}

void WeaponIncome::UpdateValues() {
    ShowValues(Managers::WeaponIncomeManager::Instance(), "WeaponIncomeManager", {});
}

void WeaponIncome::CheckInteractivity() { FollowAvailability(Managers::WeaponIncomeManager::Instance()); }

}  // namespace _Game::UI::Upgrade
