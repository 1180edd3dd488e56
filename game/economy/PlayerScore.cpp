/*
 * Keeps the player's cash in the inventory in step with kills and purchases. Start subscribes to
 * the zombie-death signal, which adds the reward, and to the purchase events, whose handlers find
 * the matching price list and pass it through Charge to OnPurchaseDone. Some purchases are wired
 * directly to their manager; the ExternalPurchase ones go through routes held in _Routes, one slot
 * per purchase. Cash changes made here end in UpdateScore, which refreshes the display.
 */
#include "game/economy/PlayerScore.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/economy/GameSpeed.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/Inventory.h"
#include "game/flow/Signals.h"
#include "game/toolkit/ComponentExtensions.h"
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
    SubscribeExternal(ExternalPurchase::TrainAdded);
    SubscribeExternal(ExternalPurchase::TrackAdded);
    if (ComponentExtensions::IsNotNull(TrainIncomeManager::Instance(), "TrainIncomeManager", nullptr))
        TrainIncomeManager::Instance()->OnTrainIncomeIncreased.Subscribe(
            this, &PlayerScore::TrainIncomeManager_OnTrainIncomeIncreased);
    SubscribeExternal(ExternalPurchase::WeaponUpgrade);
    // This event is static, so unlike the income managers' events it needs no instance to be
    // present.
    GameSpeed::OnSpeedModified.Subscribe(this, &PlayerScore::GameSpeed_OnSpeedModified);
    if (ComponentExtensions::IsNotNull(WeaponIncomeManager::Instance(), "WeaponIncomeManager", nullptr))
        WeaponIncomeManager::Instance()->OnWeaponIncomeIncreased.Subscribe(
            this, &PlayerScore::WeaponIncomeManager_OnWeaponIncomeIncreased);
    SubscribeExternal(ExternalPurchase::FenceUpgraded);
}

std::string_view PlayerScore::ExpectedSourceName(ExternalPurchase purchase) {
    switch (purchase) {
        case ExternalPurchase::TrainAdded: return "TrainSpawnManager";
        case ExternalPurchase::TrackAdded: return "TrackManager";
        case ExternalPurchase::WeaponUpgrade: return "WeaponManager";
        case ExternalPurchase::FenceUpgraded: return "FenceManager";
        case ExternalPurchase::Count: break;
    }
    // Reached for Count, which is not a purchase, and for a value outside the enum.
    return "an unknown manager";
}

bool PlayerScore::HasChargeRoute(ExternalPurchase purchase) {
    // The purchase is used directly as an index, so it must be a real one and not Count.
    return _Routes[static_cast<std::size_t>(purchase)].source != nullptr;
}

void PlayerScore::SubscribeExternal(ExternalPurchase purchase) {
    const auto slot = static_cast<std::size_t>(purchase);
    const PurchaseRoute& route = _Routes[slot];
    if (!route.source) {
        // The manager that carries this purchase out never registered its charge route: the
        // purchase would go through free, so it is said under the manager's name.
        Engine::LogSinks::Write(Engine::LogLevel::Error,
                                std::string(ExpectedSourceName(purchase)) +
                                    " registered no charge route; its purchases are not charged");
        return;
    }
    Engine::Component* source = route.source();
    // The route exists but its manager may not be in the scene; that is reported and the slot
    // stays unsubscribed.
    if (!ComponentExtensions::IsNotNull(source, route.sourceName, nullptr)) return;
    // Stored before subscribing, because the handler is given only the slot number and looks the
    // route up here when the event fires.
    _subscribedRoutes[slot] = route;
    route.doneEvent(*source).Subscribe(*this, ExternalHandler(slot));
}

Engine::Action PlayerScore::ExternalHandler(std::size_t slot) {
    // Captures the ledger as a plain pointer, so the subscription must not outlive it; Subscribe
    // is given the ledger alongside the handler.
    return Engine::Action::FromCallable([ledger = this, slot] { ledger->ExternalPurchase_OnDone(slot); });
}

void PlayerScore::ExternalPurchase_OnDone(std::size_t slot) {
    const PurchaseRoute& route = _subscribedRoutes[slot];
    // The price list is looked up when the purchase is done, not when the route is subscribed, so
    // the charge uses the list present at that moment.
    Charge(route.priceList(), route.priceListName);
}

void PlayerScore::ZombieHealth_OnZombieDeath(float rewardValue) { IncreasePlayerScore(rewardValue); }

void PlayerScore::TrainIncomeManager_OnTrainIncomeIncreased() {
    // The event is raised before the level and price advance, so the charge has to happen inside
    // this handler: any later, the list would already hold the next price.
    Charge(TrainIncomeManager::Instance(), "TrainIncomeManager");
}

void PlayerScore::GameSpeed_OnSpeedModified() {
    Charge(WeaponSpeedUpgradeManager::Instance(), "WeaponSpeedUpgradeManager");
}

void PlayerScore::WeaponIncomeManager_OnWeaponIncomeIncreased() {
    Charge(WeaponIncomeManager::Instance(), "WeaponIncomeManager");
}

// A missing price list is reported under its name and nothing is charged.
void PlayerScore::Charge(const UpgradeManager* priceList, std::string_view priceListName) {
    if (ComponentExtensions::IsNotNull(priceList, priceListName, nullptr)) OnPurchaseDone(*priceList);
}

void PlayerScore::IncreasePlayerScore(float income) {
    // The store changes before UpdateScore runs, so whatever reads the cash during the refresh
    // gets the new amount: 10 plus a reward of 0.1 reads as 10.1.
    Inventory::AddItemValue(ConstUtils::CASH, income);
    UpdateScore();
}

void PlayerScore::DecreasePlayerScore(float amount) {
    Inventory::SubtractItemValue(ConstUtils::CASH, amount);
    UpdateScore();
}

void PlayerScore::UpdateScore() {
    // The UI hub is optional: without one the cash still changes and OnScoreUpdate still reaches
    // its subscribers. When there is one, it refreshes before they are told.
    if (UI::UIManager* hub = UI::UIManager::Instance()) hub->UpdateScore();
    if (OnScoreUpdate.HasSubscribers()) OnScoreUpdate.Raise();
}

}  // namespace _Game::Player
