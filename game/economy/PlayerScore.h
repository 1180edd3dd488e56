#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/economy/UpgradeManager.h"

namespace _Game::Player {

/// The purchases whose done event is raised by a manager outside the economy (trains, tracks,
/// the tower weapon, the fences), in the order the ledger subscribes to them.
enum class ExternalPurchase { TrainAdded, TrackAdded, WeaponUpgrade, FenceUpgraded, Count };

/// How the ledger reaches the done event of a purchase carried out outside the economy: the
/// scene-wide manager that raises it, the event on that manager, and the price list whose
/// current price the purchase costs. Filled in by PlayerScore::ChargeOn.
struct PurchaseRoute {
    std::string_view sourceName;
    Engine::Component* (*source)() = nullptr;
    Engine::Event<>& (*doneEvent)(Engine::Component& source) = nullptr;
    std::string_view priceListName;
    Managers::UpgradeManager* (*priceList)() = nullptr;
};

/// The cash ledger: adds every kill's reward, deducts every purchase's price while the purchase's
/// done event is raised, and announces each change. The cash itself lives in the inventory.
class PlayerScore final : public Engine::Component {
    RH_COMPONENT(PlayerScore)
public:
    /// Raised after every change of cash made by the ledger.
    static inline Engine::Event<> OnScoreUpdate;

    /// Makes every ledger that starts from now on charge `PriceList`'s current price whenever the
    /// scene-wide `Source` raises its done event `DoneEvent`. The owner of the done event calls it
    /// once from a static initialiser of its own .cpp, so the economy needs no knowledge of it:
    ///   static const bool charged = PlayerScore::ChargeOn<TrainSpawnManager,
    ///       &TrainSpawnManager::OnTrainAdded, Managers::TrainUpgradeManager>(ExternalPurchase::TrainAdded);
    /// `Source` and `PriceList` are components with a static Instance() (nullptr when absent).
    template <class Source, Engine::Event<> Source::*DoneEvent, class PriceList>
    static bool ChargeOn(ExternalPurchase purchase) {
        _Routes[static_cast<std::size_t>(purchase)] = PurchaseRoute{
            Source::StaticClassName(),
            []() -> Engine::Component* { return Source::Instance(); },
            [](Engine::Component& source) -> Engine::Event<>& {
                return static_cast<Source&>(source).*DoneEvent;
            },
            PriceList::StaticClassName(),
            []() -> Managers::UpgradeManager* { return PriceList::Instance(); },
        };
        return true;
    }

    /// Whether the manager of `purchase` has registered its charge route (see ChargeOn).
    static bool HasChargeRoute(ExternalPurchase purchase);
    /// The manager that raises the done event of `purchase`, as error messages name it.
    static std::string_view ExpectedSourceName(ExternalPurchase purchase);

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
    static constexpr std::size_t kExternalCount = static_cast<std::size_t>(ExternalPurchase::Count);

    void ZombieHealth_OnZombieDeath(float rewardValue);
    void TrainIncomeManager_OnTrainIncomeIncreased();
    void GameSpeed_OnSpeedModified();
    void WeaponIncomeManager_OnWeaponIncomeIncreased();
    void ExternalPurchase_OnDone(std::size_t slot);

    void SubscribeExternal(ExternalPurchase purchase);
    Engine::Action ExternalHandler(std::size_t slot);
    /// Charges the price list's current price, reporting a missing price list instead.
    void Charge(const Managers::UpgradeManager* priceList, std::string_view priceListName);
    /// Refreshes the cash label through the UI hub, then tells every listener of OnScoreUpdate.
    void UpdateScore();

    static inline std::array<PurchaseRoute, kExternalCount> _Routes{};
    // The routes this ledger subscribed through: the price list each one charges.
    std::array<PurchaseRoute, kExternalCount> _subscribedRoutes{};
};

}  // namespace _Game::Player
