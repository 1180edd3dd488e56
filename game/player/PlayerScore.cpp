/*
 * Turns kills and purchases into changes of the saved cash. Start fills the inventory's cache and
 * then subscribes one handler to each event. A kill brings its reward along, but a purchase event
 * carries no amount, so its handler picks the manager that holds the price and Charge reads it on
 * the spot. Both paths change the inventory first and call UpdateScore last, so listeners that
 * read the cash see the new amount.
 */
#include "game/player/PlayerScore.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/defences/FenceManager.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/economy/GameSpeed.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/Inventory.h"
#include "game/flow/Signals.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/tower/WeaponManager.h"
#include "game/trains/TrackManager.h"
#include "game/trains/TrainSpawnManager.h"
#include "game/flow/UIManager.h"

RH_REGISTER_COMPONENT(_Game::Player::PlayerScore);

namespace _Game::Player {

using _Game::Helpers::ConstUtils;
using _Game::Managers::GameSpeed;
using _Game::Managers::TrainIncomeManager;
using _Game::Managers::UpgradeManager;
using _Game::Managers::WeaponIncomeManager;
using _Game::Managers::WeaponSpeedUpgradeManager;
using _Game::Persistent::Inventory;
using _Tools::Extensions::ComponentExtensions;

void PlayerScore::Start() {
    // The inventory changes its cached amount, and only a read fills that cache from the store.
    // Reading here makes sure the first kill of a run adds to the saved cash rather than
    // replacing it, whichever other component happens to read the cash first.
    Inventory::GetItemValue(ConstUtils::CASH);

    Signals::OnZombieDeath.Subscribe(this, &PlayerScore::ZombieHealth_OnZombieDeath);
    // Each purchase is charged while its done event is raised; a manager missing from the scene is
    // said under its name, and its purchases would go through free.
    if (auto* spawn = Managers::TrainSpawnManager::Instance();
        ComponentExtensions::IsNotNull(spawn, "TrainSpawnManager", nullptr))
        spawn->OnTrainAdded.Subscribe(this, &PlayerScore::TrainSpawnManager_OnTrainAdded);
    if (auto* tracks = Managers::TrackManager::Instance();
        ComponentExtensions::IsNotNull(tracks, "TrackManager", nullptr))
        tracks->OnTrackAdded.Subscribe(this, &PlayerScore::TrackManager_OnTrackAdded);
    if (ComponentExtensions::IsNotNull(TrainIncomeManager::Instance(), "TrainIncomeManager", nullptr))
        TrainIncomeManager::Instance()->OnTrainIncomeIncreased.Subscribe(
            this, &PlayerScore::TrainIncomeManager_OnTrainIncomeIncreased);
    if (auto* weapons = Gun::WeaponManager::Instance();
        ComponentExtensions::IsNotNull(weapons, "WeaponManager", nullptr))
        weapons->OnWeaponUpgrade.Subscribe(this, &PlayerScore::WeaponManager_OnWeaponUpgrade);
    // This event belongs to the type and not to an instance, so there is no manager to check for
    // before subscribing.
    GameSpeed::OnSpeedModified.Subscribe(this, &PlayerScore::GameSpeed_OnSpeedModified);
    if (ComponentExtensions::IsNotNull(WeaponIncomeManager::Instance(), "WeaponIncomeManager", nullptr))
        WeaponIncomeManager::Instance()->OnWeaponIncomeIncreased.Subscribe(
            this, &PlayerScore::WeaponIncomeManager_OnWeaponIncomeIncreased);
    if (auto* fences = Managers::FenceManager::Instance();
        ComponentExtensions::IsNotNull(fences, "FenceManager", nullptr))
        fences->OnFenceUpgraded.Subscribe(this, &PlayerScore::FenceManager_OnFenceUpgraded);
}

void PlayerScore::ZombieHealth_OnZombieDeath(float rewardValue) { IncreasePlayerScore(rewardValue); }

void PlayerScore::TrainIncomeManager_OnTrainIncomeIncreased() {
    Charge(TrainIncomeManager::Instance(), "TrainIncomeManager");
}

// GameSpeed raises the event but the price sits with the weapon speed manager, which is looked up
// when the event arrives and not in Start.
void PlayerScore::GameSpeed_OnSpeedModified() {
    Charge(WeaponSpeedUpgradeManager::Instance(), "WeaponSpeedUpgradeManager");
}

void PlayerScore::WeaponIncomeManager_OnWeaponIncomeIncreased() {
    Charge(WeaponIncomeManager::Instance(), "WeaponIncomeManager");
}

// The spawner only reports the new train; a separate manager holds its price. Track, weapon and
// fence purchases are split the same way, whereas each of the two income managers owns both the
// event and the price.
void PlayerScore::TrainSpawnManager_OnTrainAdded() {
    Charge(Managers::TrainUpgradeManager::Instance(), "TrainUpgradeManager");
}

void PlayerScore::TrackManager_OnTrackAdded() { Charge(Managers::TrackUpgradeManager::Instance(), "TrackUpgradeManager"); }

void PlayerScore::WeaponManager_OnWeaponUpgrade() {
    Charge(Managers::WeaponBuildUpUpgradeManager::Instance(), "WeaponBuildUpUpgradeManager");
}

void PlayerScore::FenceManager_OnFenceUpgraded() {
    Charge(Managers::FenceUpgradeManager::Instance(), "FenceUpgradeManager");
}

void PlayerScore::Charge(const UpgradeManager* priceList, std::string_view priceListName) {
    // The price is read while the event is being raised, so a manager has to move on to its next
    // price only after its event. Moving on earlier would charge the next price for this purchase.
    if (ComponentExtensions::IsNotNull(priceList, priceListName, nullptr)) OnPurchaseDone(*priceList);
}

void PlayerScore::IncreasePlayerScore(float income) {
    // A reward of 0.25 on a cash of 2.0 makes 2.25, which is scaled to 22.5 and rounded to the
    // even 22, so 2.2 is stored.
    Inventory::AddItemValue(ConstUtils::CASH, income);
    UpdateScore();
}

void PlayerScore::DecreasePlayerScore(float amount) {
    // The rounding applies to the balance and not to the amount: 3.0 less 0.25 is 2.75, stored as
    // 2.8. No floor is applied here, so whether the cash covers the price has to be settled before
    // the purchase.
    Inventory::SubtractItemValue(ConstUtils::CASH, amount);
    UpdateScore();
}

void PlayerScore::UpdateScore() {
    // The hub is optional: without one the label's refresh is skipped, and the ledger's own event
    // is still raised.
    if (UI::UIManager* hub = UI::UIManager::Instance()) hub->UpdateScore();
    if (OnScoreUpdate.HasSubscribers()) OnScoreUpdate.Raise();
}

}  // namespace _Game::Player
