/*
 * Connects the shared button to the train-income manager; a tap sends the refresh along with the
 * request.
 */
#include "game/ui/TrainIncome.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/TrainIncomeManager.h"

RH_REGISTER_COMPONENT(_Game::UI::Upgrade::TrainIncome);

namespace _Game::UI::Upgrade {

void TrainIncome::Upgrade() {
    if (OnTrainIncomeIncrease.HasSubscribers()) OnTrainIncomeIncrease.Raise(RefreshCallback());
}

void TrainIncome::UpdateValues() {
    // The empty key skips the maxed-out test, so this button never takes on that face.
    ShowValues(Managers::TrainIncomeManager::Instance(), "TrainIncomeManager", {});
}

void TrainIncome::CheckInteractivity() { FollowAvailability(Managers::TrainIncomeManager::Instance()); }

}  // namespace _Game::UI::Upgrade
