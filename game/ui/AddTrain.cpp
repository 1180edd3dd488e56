/*
 * Turns a tap into a train purchase event and shows TrainUpgradeManager's values and availability
 * through the UpgradeButton helpers.
 */
#include "game/ui/AddTrain.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/flow/ConstUtils.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::AddTrain);

namespace _Game::UI::Upgrade {

using _Game::Helpers::ConstUtils;

void AddTrain::Upgrade() {
    if (OnTrainAddition.HasSubscribers()) OnTrainAddition.Raise(RefreshCallback());
    // Runs with or without a subscriber, so a tap ends the pulse in either case.
    KillActiveTween();
}

void AddTrain::UpdateValues() {
    ShowValues(Managers::TrainUpgradeManager::Instance(), "TrainUpgradeManager", ConstUtils::TRAIN_MAXED_OUT);
}

void AddTrain::KillActiveTween() { StopPulse(1.0f); }

void AddTrain::CheckInteractivity() {
    if (!IsMaxedOut())
        FollowAvailabilityAndPulse(Managers::TrainUpgradeManager::Instance(), TRAIN_TUTORIAL_SCALE);
}

}  // namespace _Game::UI::Upgrade
