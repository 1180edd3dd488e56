#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/UpgradeManager.h"

namespace _Game::Player {

/// The cash ledger: adds every kill's reward, deducts every purchase's price while the purchase's
/// done event is raised, and announces each change. The cash itself lives in the inventory.
class PlayerScore final : public Engine::Component {
    RH_COMPONENT(PlayerScore)
public:
    /// Raised after every change of cash made by the ledger.
    static inline Engine::Event<> OnScoreUpdate;

    /// Adds a kill's reward to the cash (rounded to one decimal, saved) and announces it.
    void IncreasePlayerScore(float income);
    /// Deducts an amount from the cash (rounded to one decimal, saved) and announces it.
    void DecreasePlayerScore(float amount);
    /// Charges a purchase that is being carried out: deducts the manager's current price, which is
    /// still the one the purchase was found affordable at, and announces it.
    void OnPurchaseDone(const Managers::UpgradeManager& manager) {
        DecreasePlayerScore(manager.CurrentPrice());
    }

protected:
    void Start() override;

private:
    void ZombieHealth_OnZombieDeath(float rewardValue);
    void TrainIncomeManager_OnTrainIncomeIncreased();
    void GameSpeed_OnSpeedModified();
    void WeaponIncomeManager_OnWeaponIncomeIncreased();
    void TrainSpawnManager_OnTrainAdded();
    void TrackManager_OnTrackAdded();
    void WeaponManager_OnWeaponUpgrade();
    void FenceManager_OnFenceUpgraded();
    /// Charges the price list's current price, reporting a missing price list instead.
    void Charge(const Managers::UpgradeManager* priceList, std::string_view priceListName);
    /// Refreshes the cash label through the UI hub, then tells every listener of OnScoreUpdate.
    void UpdateScore();
};

}  // namespace _Game::Player
