/*
 * Holds each upgrade's level and price in memory and mirrors them to the store. A Load fills them,
 * Purchase compares the price with the cash and then advances both, and the overrides save the
 * result. Load has to come first: until then the price is 0, which any cash of zero or more
 * covers.
 */
#include "game/economy/UpgradeManager.h"

#include <limits>

#include "game/economy/IncomeUpgradeManager.h"
#include "game/economy/MoneyFormat.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/Inventory.h"
#include "game/toolkit/Prefs.h"

namespace _Game::Managers {

using _Game::Helpers::ConstUtils;
using _Game::Persistent::Inventory;
using _Tools::Helpers::Prefs;

bool UpgradeManager::CheckAvailability() const {
    return _currentPrice <= Inventory::GetItemValue(ConstUtils::CASH);
}

void UpgradeManager::IncreaseLevelAndPrice() {
    // The level saturates: a saved level at the largest int stays there rather than wrapping.
    if (_currentLevel < std::numeric_limits<int>::max()) _currentLevel += 1;
    // The product is formed in double, so the rounding does not start from a value already cut to
    // float.
    _currentPrice = Helpers::RoundToShownDigits(double(_currentPrice) * _incrementAmount);
}

void UpgradeManager::LoadLevel() {
    _currentLevel = Prefs::GetIntInRange(_levelKey, 1, 1, std::numeric_limits<int>::max());
}

void UpgradeManager::LoadPrice(float defaultPrice) {
    _currentPrice = Prefs::GetFloat(_priceKey, defaultPrice);
}

void UpgradeManager::SaveLevelAndPrice() const {
    Prefs::SetInt(_levelKey, _currentLevel);
    Prefs::SetFloat(_priceKey, _currentPrice);
}

void SingleStepUpgradeManager::Load() {
    LoadLevel();
    LoadPrice(_startingPrice);
}

void SingleStepUpgradeManager::IncreaseLevelAndPrice() {
    UpgradeManager::IncreaseLevelAndPrice();
    SaveLevelAndPrice();
}

void TwoPhaseUpgradeManager::Load() {
    LoadLevel();
    // The level has to be loaded before this line because it picks the default; a saved price wins
    // over either one.
    LoadPrice(CurrentLevel() == 1 ? _initialPrice : _startingPrice);
}

void TwoPhaseUpgradeManager::IncreaseLevelAndPrice() {
    // The price choice below needs the level before the step. With the header's defaults, level 1
    // moves to price 25, and level 2 then moves to 25 × 15 = 375 before rounding.
    const int oldLevel = CurrentLevel();
    if (oldLevel < std::numeric_limits<int>::max()) SetCurrentLevel(oldLevel + 1);
    // The introductory price covers level 1 only; the regular list starts one level late.
    SetCurrentPrice(oldLevel < 2 ? _startingPrice
                                 : Helpers::RoundToShownDigits(double(CurrentPrice()) * _incrementAmount));
    SaveLevelAndPrice();
}

void IncomeUpgradeManager::Load() {
    SingleStepUpgradeManager::Load();
    _currentIncome = Prefs::GetFloat(_incomeKey, _defaultIncome);
}

void IncomeUpgradeManager::PurchaseIncome(const Engine::Event<>& incomeIncreased,
                                          const Engine::Action& callback) {
    // The income grows in the settle step, so listeners of the done event still read the old
    // income. The carry-out answers true every time, so income has no last step.
    Purchase(this, GetClassName(), incomeIncreased, callback, [] { return true; }, [this] {
        _currentIncome = Helpers::RoundToShownDigits(double(_currentIncome) + _incomeIncrement);
        Prefs::SetFloat(_incomeKey, _currentIncome);
    });
}

}  // namespace _Game::Managers
