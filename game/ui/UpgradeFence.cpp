/*
 * Connects the shared button to the fence manager; a tap raises the request, then ends a running
 * pulse and leaves the scale at 0.7.
 */
#include "game/ui/UpgradeFence.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/flow/ConstUtils.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::UpgradeFence);

namespace _Game::UI::Upgrade {

using _Game::Helpers::ConstUtils;

void UpgradeFence::Upgrade() {
    if (OnFenceUpgrade.HasSubscribers()) OnFenceUpgrade.Raise(RefreshCallback());
    KillActiveTween();
}

void UpgradeFence::UpdateValues() {
    ShowValues(Managers::FenceUpgradeManager::Instance(), "FenceUpgradeManager", ConstUtils::FENCE_MAXED_OUT);
}

void UpgradeFence::KillActiveTween() { StopPulse(0.7f); }

void UpgradeFence::CheckInteractivity() {
    // Skipped once maxed out, so that enough cash cannot bring the disabled button back.
    if (!IsMaxedOut()) FollowAvailability(Managers::FenceUpgradeManager::Instance());
}

}  // namespace _Game::UI::Upgrade
