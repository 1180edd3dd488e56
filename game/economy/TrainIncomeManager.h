#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/economy/IncomeUpgradeManager.h"
#include "game/flow/ConstUtils.h"

namespace _Game::Managers {

/// The income per kill of the trains' ammunition, and its price list.
class TrainIncomeManager final : public IncomeUpgradeManager {
    RH_COMPONENT(TrainIncomeManager)
public:
    TrainIncomeManager()
        : IncomeUpgradeManager(Helpers::ConstUtils::TRAIN_INCOME_LEVEL,
                               Helpers::ConstUtils::TRAIN_INCOME_PRICE, Helpers::ConstUtils::TRAIN_INCOME) {}

    /// The registered manager while it lives, else nullptr.
    static TrainIncomeManager* Instance() { return _instance.Get(); }

    /// Raised once per successful income purchase, before the level and price advance.
    Engine::Event<> OnTrainIncomeIncreased;

protected:
    void Awake() override;
    void Start() override;

private:
    void TrainIncome_OnTrainIncomeIncrease(Engine::Action callback);

    static inline Engine::Ref<TrainIncomeManager> _instance;
};

}  // namespace _Game::Managers
