#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "game/toolkit/ComponentExtensions.h"

namespace _Game::Managers {

/// The level and price of one upgrade the player can buy, both kept in the store. A manager
/// answers whether the price is affordable and advances to the next level; what the upgrade
/// buys is done by whoever handles the purchase request.
class UpgradeManager : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _startingPrice, 0);
        RH_FIELD(v, _incrementAmount, 0);
    }

    /// The level reached; 1 on a fresh install.
    int CurrentLevel() const { return _currentLevel; }
    /// What the next purchase costs.
    float CurrentPrice() const { return _currentPrice; }

    /// True when the current price is at most the cash held (as stored now).
    bool CheckAvailability() const;
    /// Advances to the next level: level + 1, price × the increment. This base version saves
    /// nothing; every concrete manager saves its own keys.
    virtual void IncreaseLevelAndPrice();

    /// One purchase of what `prices` prices, always in this order: the price is checked against
    /// the cash; `carryOut` does what is bought, answering false when nothing is left to buy (no
    /// charge then, and no refresh either); `done` is raised while the price just found
    /// affordable still stands, so the ledger charges that price; the price advances; `settle`
    /// records what the purchase changed; `refresh` calls the tapped button back. A missing price
    /// list is reported under `priceListName` and sells nothing; a price the cash does not cover
    /// only refreshes.
    template <class CarryOut, class Settle>
    static void Purchase(UpgradeManager* prices, std::string_view priceListName, const Engine::Event<>& done,
                         const Engine::Action& refresh, CarryOut carryOut, Settle settle) {
        if (_Tools::Extensions::ComponentExtensions::IsNotNull(prices, priceListName, nullptr) &&
            prices->CheckAvailability()) {
            if (!carryOut()) return;
            if (done.HasSubscribers()) done.Raise();
            prices->IncreaseLevelAndPrice();
            settle();
        }
        refresh();
    }

protected:
    UpgradeManager(std::string_view levelKey, std::string_view priceKey)
        : _levelKey(levelKey), _priceKey(priceKey) {}

    void SetCurrentLevel(int level) { _currentLevel = level; }
    void SetCurrentPrice(float price) { _currentPrice = price; }

    /// Reads the saved level (default 1), then the saved price with the given default.
    void LoadLevel();
    void LoadPrice(float defaultPrice);
    /// Writes the level key, then the price key.
    void SaveLevelAndPrice() const;

    float _startingPrice = 25;
    float _incrementAmount = 15;

private:
    std::string_view _levelKey;
    std::string_view _priceKey;
    int _currentLevel = 0;
    float _currentPrice = 0;
};

/// The usual price list: every purchase multiplies the price by the increment.
class SingleStepUpgradeManager : public UpgradeManager {
public:
    /// Level + 1, price × the increment, both saved.
    void IncreaseLevelAndPrice() override;

protected:
    using UpgradeManager::UpgradeManager;

    /// Loads the saved level and price; the price defaults to the starting price.
    void Load();
};

/// A price list whose first purchase is a cheap introduction: level 1 costs the initial price,
/// level 2 the starting price, and from there on the price grows as usual.
class TwoPhaseUpgradeManager : public UpgradeManager {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        UpgradeManager::VisitFields(v);
        RH_FIELD(v, _initialPrice, 0);
    }

    /// Level + 1; the price becomes the starting price after level 1, else grows by the
    /// increment; both saved.
    void IncreaseLevelAndPrice() override;

protected:
    using UpgradeManager::UpgradeManager;

    /// Loads the saved level, then the saved price, which defaults to the initial price at
    /// level 1 and to the starting price above it.
    void Load();

    float _initialPrice = 0.5f;
};

}  // namespace _Game::Managers
