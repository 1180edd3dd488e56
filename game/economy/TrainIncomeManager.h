#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/economy/IncomeUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The income per kill of the trains' ammunition, and its price list.
class TrainIncomeManager final : public _Tools::Helpers::Singleton<TrainIncomeManager, IncomeUpgradeManager> {
    RH_COMPONENT(TrainIncomeManager)
public:
    TrainIncomeManager()
        : Singleton(Helpers::ConstUtils::TRAIN_INCOME_LEVEL,
                    Helpers::ConstUtils::TRAIN_INCOME_PRICE, Helpers::ConstUtils::TRAIN_INCOME) {}

    /// Raised once per successful income purchase, before the level and price advance.
    Engine::Event<> OnTrainIncomeIncreased;

protected:
    void OnAwake() override { Load(); }
    void Start() override;

private:
    void TrainIncome_OnTrainIncomeIncrease(Engine::Action callback);
};

}  // namespace _Game::Managers
