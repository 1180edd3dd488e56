/*
 * Turns a tap into a weapon build-up event and shows WeaponBuildUpUpgradeManager's values and
 * availability through the UpgradeButton helpers.
 */
#include "game/ui/BuildUp.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/flow/ConstUtils.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::BuildUp);

namespace _Game::UI::Upgrade {

using _Game::Helpers::ConstUtils;

void BuildUp::Upgrade() {
    if (OnWeaponBuildUp.HasSubscribers()) OnWeaponBuildUp.Raise(RefreshCallback());
    // Comes after the request and does not depend on it: the pulse stops even when nobody is
    // subscribed.
    KillActiveTween();
}

void BuildUp::UpdateValues() {
    ShowValues(Managers::WeaponBuildUpUpgradeManager::Instance(), "WeaponBuildUpUpgradeManager",
               ConstUtils::WEAPON_BUILD_MAXED_OUT);
}

void BuildUp::KillActiveTween() { StopPulse(1.0f); }

void BuildUp::CheckInteractivity() {
    if (!IsMaxedOut())
        FollowAvailabilityAndPulse(Managers::WeaponBuildUpUpgradeManager::Instance(), WEAPON_TUTORIAL_SCALE);
}

}  // namespace _Game::UI::Upgrade
