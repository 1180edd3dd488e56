/*
 * Turns a request for more train income into a purchase: the handler subscribed at start hands its
 * own done event and the request's callback to PurchaseIncome, which runs the sale.
 */
#include "game/economy/TrainIncomeManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/Signals.h"

RH_REGISTER_COMPONENT(_Game::Managers::TrainIncomeManager);

namespace _Game::Managers {

void TrainIncomeManager::Start() {
    Signals::OnTrainIncomeIncrease.Subscribe(this, &TrainIncomeManager::TrainIncome_OnTrainIncomeIncrease);
}

void TrainIncomeManager::TrainIncome_OnTrainIncomeIncrease(Engine::Action callback) {
    PurchaseIncome(OnTrainIncomeIncreased, callback);
}

}  // namespace _Game::Managers
