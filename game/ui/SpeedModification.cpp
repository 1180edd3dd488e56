/*
 * Ties the shared upgrade button to the weapon-speed manager; a tap only raises a request, which
 * carries the refresh that redraws level and price.
 */
#include "game/ui/SpeedModification.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/flow/ConstUtils.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::SpeedModification);

namespace _Game::UI::Upgrade {

using _Game::Helpers::ConstUtils;

void SpeedModification::Upgrade() {
    if (OnSpeedModification.HasSubscribers()) OnSpeedModification.Raise(RefreshCallback());
}

void SpeedModification::UpdateValues() {
    ShowValues(Managers::WeaponSpeedUpgradeManager::Instance(), "WeaponSpeedUpgradeManager",
               ConstUtils::SPEED_MAXED_OUT);
}

void SpeedModification::CheckInteractivity() {
    // A maxed-out button must stay disabled; without this test a later cash change could enable it
    // again.
    if (!IsMaxedOut()) FollowAvailability(Managers::WeaponSpeedUpgradeManager::Instance());
}

}  // namespace _Game::UI::Upgrade
