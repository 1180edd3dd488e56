// The seven upgrade buttons: each raises its own request and shows its own price list.
#include "engine/core/ComponentRegistry.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "game/ui/BuildUp.h"
#include "game/ui/SpeedModification.h"
#include "game/ui/TrainIncome.h"
#include "game/ui/UpgradeFence.h"
#include "game/ui/WeaponIncome.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::TrainIncome);
RH_REGISTER_COMPONENT(_Game::UI::Upgrade::AddTrack);
RH_REGISTER_COMPONENT(_Game::UI::Upgrade::AddTrain);
RH_REGISTER_COMPONENT(_Game::UI::Upgrade::UpgradeFence);
RH_REGISTER_COMPONENT(_Game::UI::Upgrade::BuildUp);
RH_REGISTER_COMPONENT(_Game::UI::Upgrade::SpeedModification);
RH_REGISTER_COMPONENT(_Game::UI::Upgrade::WeaponIncome);

namespace _Game::UI::Upgrade {

using _Game::Helpers::ConstUtils;

void TrainIncome::Upgrade() {
    // The request carries a callback to UpdateValues, so its handler can make this very button
    // redraw itself. With no subscriber the tap does nothing.
    if (OnTrainIncomeIncrease.HasSubscribers()) OnTrainIncomeIncrease.Raise(RefreshCallback());
}

void TrainIncome::UpdateValues() {
    ShowValues(Managers::TrainIncomeManager::Instance(), "TrainIncomeManager", {});
}

// Needs no maxed-out guard, because without a key ShowValues never sets that flag for this class.
void TrainIncome::CheckInteractivity() { FollowAvailability(Managers::TrainIncomeManager::Instance()); }

void AddTrack::Upgrade() {
    if (OnTrackAddition.HasSubscribers()) OnTrackAddition.Raise(RefreshCallback());
}

void AddTrack::UpdateValues() {
    // A stored 1 under the key swaps the price for the maxed-out face; any other value leads on to
    // CheckInteractivity.
    ShowValues(Managers::TrackUpgradeManager::Instance(), "TrackUpgradeManager", ConstUtils::TRACK_MAXED_OUT);
}

void AddTrack::CheckInteractivity() {
    // Cash changes and zombie deaths land here as well, so without the guard enough cash would
    // re-enable an exhausted upgrade.
    if (!IsMaxedOut()) FollowAvailability(Managers::TrackUpgradeManager::Instance());
}

void AddTrain::Upgrade() {
    // Raised before the pulse is stopped: if a handler refreshes the button at once and that
    // starts the pulse, the kill below still ends it.
    if (OnTrainAddition.HasSubscribers()) OnTrainAddition.Raise(RefreshCallback());
    KillActiveTween();
}

void AddTrain::UpdateValues() {
    ShowValues(Managers::TrainUpgradeManager::Instance(), "TrainUpgradeManager", ConstUtils::TRAIN_MAXED_OUT);
}

void AddTrain::KillActiveTween() { StopPulse(1.0f); }

void AddTrain::CheckInteractivity() {
    // The first affordable check starts the pulse and stores the key; later ones only enable the
    // button.
    if (!IsMaxedOut())
        FollowAvailabilityAndPulse(Managers::TrainUpgradeManager::Instance(), TRAIN_TUTORIAL_SCALE);
}

void UpgradeFence::Upgrade() {
    if (OnFenceUpgrade.HasSubscribers()) OnFenceUpgrade.Raise(RefreshCallback());
    // Runs even when nobody listens to the request, so a tap stops the pulse in either case.
    KillActiveTween();
}

void UpgradeFence::UpdateValues() {
    ShowValues(Managers::FenceUpgradeManager::Instance(), "FenceUpgradeManager", ConstUtils::FENCE_MAXED_OUT);
}

// This button rests at 0.7, not 1, and destruction goes through here too.
void UpgradeFence::KillActiveTween() { StopPulse(0.7f); }

void UpgradeFence::CheckInteractivity() {
    // Takes the plain check because this class starts no pulse itself; it only stops one begun
    // elsewhere.
    if (!IsMaxedOut()) FollowAvailability(Managers::FenceUpgradeManager::Instance());
}

void BuildUp::Upgrade() {
    if (OnWeaponBuildUp.HasSubscribers()) OnWeaponBuildUp.Raise(RefreshCallback());
    KillActiveTween();
}

void BuildUp::UpdateValues() {
    ShowValues(Managers::WeaponBuildUpUpgradeManager::Instance(), "WeaponBuildUpUpgradeManager",
               ConstUtils::WEAPON_BUILD_MAXED_OUT);
}

// The pulse can be caught at any size, so the button is set back to full scale.
void BuildUp::KillActiveTween() { StopPulse(1.0f); }

void BuildUp::CheckInteractivity() {
    if (!IsMaxedOut())
        FollowAvailabilityAndPulse(Managers::WeaponBuildUpUpgradeManager::Instance(), WEAPON_TUTORIAL_SCALE);
}

void SpeedModification::Upgrade() {
    // No pulse is stopped afterwards, since this class keeps the empty KillActiveTween of the
    // base.
    if (OnSpeedModification.HasSubscribers()) OnSpeedModification.Raise(RefreshCallback());
}

void SpeedModification::UpdateValues() {
    ShowValues(Managers::WeaponSpeedUpgradeManager::Instance(), "WeaponSpeedUpgradeManager",
               ConstUtils::SPEED_MAXED_OUT);
}

void SpeedModification::CheckInteractivity() {
    // The manager is looked up anew on each check, and a null one leaves the button as it was.
    if (!IsMaxedOut()) FollowAvailability(Managers::WeaponSpeedUpgradeManager::Instance());
}

void WeaponIncome::Upgrade() {
    if (OnWeaponIncomeIncrease.HasSubscribers()) OnWeaponIncomeIncrease.Raise(RefreshCallback());
}

void WeaponIncome::UpdateValues() {
    ShowValues(Managers::WeaponIncomeManager::Instance(), "WeaponIncomeManager", {});
}

// Reached from ShowValues and from each cash change or zombie death, so the dimming follows the
// cash without rewriting level or price.
void WeaponIncome::CheckInteractivity() { FollowAvailability(Managers::WeaponIncomeManager::Instance()); }

}  // namespace _Game::UI::Upgrade
