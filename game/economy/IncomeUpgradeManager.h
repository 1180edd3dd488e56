#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/economy/UpgradeManager.h"

namespace _Game::Managers {

/// A price list that also sells what it prices: the cash one kill pays. It handles its button's
/// purchase requests itself. The request events are static and outlive the scene: a manager
/// answers them only between its start and its destroy. A duplicate is destroyed on wake and
/// never starts, so it never answers.
class IncomeUpgradeManager : public SingleStepUpgradeManager {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        SingleStepUpgradeManager::VisitFields(v);
        RH_FIELD(v, _defaultIncome, 0);
        RH_FIELD(v, _incomeIncrement, 0);
    }

    /// The cash one kill pays.
    float CurrentIncome() const { return _currentIncome; }

protected:
    IncomeUpgradeManager(std::string_view levelKey, std::string_view priceKey, std::string_view incomeKey)
        : SingleStepUpgradeManager(levelKey, priceKey), _incomeKey(incomeKey) {}

    /// Loads level and price, then the saved income (default the designer's default income).
    void Load();
    /// One purchase request: when affordable, raises `incomeIncreased` (the ledger charges the
    /// price still in force), advances level and price, raises the income and saves it. The
    /// button's callback runs in every case.
    void PurchaseIncome(const Engine::Event<>& incomeIncreased, const Engine::Action& callback);

    float _defaultIncome = 0.1f;
    float _incomeIncrement = 0.2f;

private:
    std::string_view _incomeKey;
    float _currentIncome = 0;
};

}  // namespace _Game::Managers
