#include "game/economy/TrainIncomeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/flow/Signals.h"

namespace _Game::Managers {


// The request events are static and outlive the scene: a manager answers them only between its
// start and its destroy. A duplicate is destroyed on wake and never starts, so it never answers.

void TrainIncomeManager::Start() {
    Signals::OnTrainIncomeIncrease.Subscribe(this,
                                                 &TrainIncomeManager::TrainIncome_OnTrainIncomeIncrease);
}

void TrainIncomeManager::TrainIncome_OnTrainIncomeIncrease(Engine::Action callback) {
    PurchaseIncome(OnTrainIncomeIncreased, callback);
}

void WeaponIncomeManager::Start() {
    Signals::OnWeaponIncomeIncrease.Subscribe(this,
                                                   &WeaponIncomeManager::WeaponIncome_OnWeaponIncomeIncrease);
}

void WeaponIncomeManager::WeaponIncome_OnWeaponIncomeIncrease(Engine::Action callback) {
    PurchaseIncome(OnWeaponIncomeIncreased, callback);
}

}  // namespace _Game::Managers
