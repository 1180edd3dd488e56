// The cash ledger: kill rewards in, purchase prices out, rounding through the inventory, the
// announcements after each change, and the done events of purchases made outside the economy.
#include <string>
#include <vector>

#include "EconomyTest.h"
#include "game/defences/FenceManager.h"
#include "game/economy/GameSpeed.h"
#include "game/player/PlayerScore.h"
#include "game/ui/TrainIncome.h"
#include "game/flow/UIManager.h"
#include "game/ui/WeaponIncome.h"
#include "game/zombies/ZombieHealth.h"

namespace EconomyTests {

namespace {

using _Game::Player::PlayerScore;
using Engine::LogLevel;
using Fences = M::FenceManager;

/// A fence purchase made the way every purchase is made, on the fence manager's done event: the
/// test scene holds no fence models, so the manager has nothing of its own to sell.
void UpgradeFence(Fences& fences, const Engine::Action& refresh) {
    // Neither lambda stands in the way of a purchase, so a refusal can only come from the price
    // list's own comparison with the cash.
    M::UpgradeManager::Purchase(M::FenceUpgradeManager::Instance(), "FenceUpgradeManager", fences.OnFenceUpgraded,
                                refresh, [] { return true; }, [] {});
}

/// The ledger with the price lists it charges and a fence manager, a manager outside the economy.
Fences* BuildLedgerScene(Engine::Scene& s) {
    // Only the fence manager is returned, because the tests raise its event on the object itself;
    // the price lists are reached through their Instance().
    s.CreateRoot("Ledger")->AddComponent<PlayerScore>();
    s.CreateRoot("TrainIncome")->AddComponent<M::TrainIncomeManager>();
    s.CreateRoot("WeaponIncome")->AddComponent<M::WeaponIncomeManager>();
    s.CreateRoot("Speed")->AddComponent<M::WeaponSpeedUpgradeManager>();
    s.CreateRoot("FencePrices")->AddComponent<M::FenceUpgradeManager>();
    return s.CreateRoot("Fences")->AddComponent<Fences>();
}

// Runs the ledger against a complete set of price lists. Tests that need a smaller scene skip
// StartWithCash and build their own, and the fence member stays null there.
class Ledger : public EconomyTest {
protected:
    // The cash goes into the store before the scene exists, because the inventory keeps a cached
    // copy and would not notice a later write. The step then lets the components start, so the
    // ledger is listening when the test raises its first event.
    void StartWithCash(float cash) {
        game.store->SetFloat("Cash", cash);
        MakeScene([&](Engine::Scene& s) { fence = BuildLedgerScene(s); });
        game.Step();
    }

    // Owned by the scene, and null until StartWithCash has run.
    Fences* fence = nullptr;
};

// The listener that was called and the balance it could read at that moment.
struct Announcement {
    std::string who;
    float cash;
};

// Reads the balance through the inventory during the callback, so an entry also shows that the
// change was booked before the announcement went out.
void Record(std::vector<Announcement>* log, const char* who) {
    log->push_back({who, _Game::Persistent::Inventory::GetItemValue("Cash")});
}

// Two kills on a balance of 1: 1 + 0.25 = 1.25 is kept as 1.2, and 1.2 + 0.1 gives 1.3. Rounding
// only at the end would give 1.35 first, so the expected values also show that each kill is
// rounded by itself.
TEST_F(Ledger, KillRewardsAreAddedRoundedAndAnnouncedToTheHubFirst) {
    game.store->SetFloat("Cash", 1);
    MakeScene([&](Engine::Scene& s) {
        s.CreateRoot("Hub")->AddComponent<_Game::UI::UIManager>();
        s.CreateRoot("Ledger")->AddComponent<PlayerScore>();
    });
    game.Step();
    std::vector<Announcement> log;
    // Both listeners join after the first step, so the log holds nothing but the announcements of
    // the two kills.
    _Game::UI::UIManager::Instance()->OnScoreUpdate.Subscribe(
        Engine::Action::FromCallable([log = &log] { Record(log, "hub"); }));
    const Engine::Action toButtons = Engine::Action::FromCallable([log = &log] { Record(log, "buttons"); });
    PlayerScore::OnScoreUpdate.Subscribe(toButtons);

    _Game::Enemy::ZombieHealth::OnZombieDeath.Raise(0.25f);  // 1.25 rounds to the even digit
    _Game::Enemy::ZombieHealth::OnZombieDeath.Raise(0.1f);
    // This event is static and outlives the scene, while the callback points at the local log.
    // Left subscribed, it would write into a dead vector at the next announcement.
    PlayerScore::OnScoreUpdate.Unsubscribe(toButtons);

    // Must stop the test on a mismatch, since the loop below indexes four entries.
    ASSERT_EQ(log.size(), 4u);
    const char* order[] = {"hub", "buttons", "hub", "buttons"};
    const float cash[] = {1.2f, 1.2f, 1.3f, 1.3f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].who, order[i]) << i;
        EXPECT_FLOAT_EQ(log[i].cash, cash[i]) << i;
    }
    EXPECT_FLOAT_EQ(StoredCash(), 1.3f);
}

// The reward has to land on top of the stored 50 and give 50.1; a ledger that began from an empty
// balance would save 0.1 and wipe out the player's cash.
TEST_F(Ledger, TheFirstKillOfARunAddsToTheSavedCash) {
    StartWithCash(50);
    _Game::Enemy::ZombieHealth::OnZombieDeath.Raise(0.1f);
    EXPECT_FLOAT_EQ(StoredCash(), 50.1f);
}

// Raises each done event alone against a balance of 100. If the speed event charged the weapon
// income list, for example, 98 would be left instead of 96, and two lists charged at once would
// show as the sum of their prices.
TEST_F(Ledger, EachDoneEventChargesItsOwnPriceList) {
    struct Case {
        const char* event;
        void (*raise)(Fences& fence);
        float cashLeft;
    };
    // Distinct prices (1, 2, 4, 8) show which price list each event charged.
    const Case cases[] = {
        {"TrainIncomeManager.OnTrainIncomeIncreased",
         [](Fences&) { M::TrainIncomeManager::Instance()->OnTrainIncomeIncreased.Raise(); }, 99},
        {"WeaponIncomeManager.OnWeaponIncomeIncreased",
         [](Fences&) { M::WeaponIncomeManager::Instance()->OnWeaponIncomeIncreased.Raise(); }, 98},
        {"GameSpeed.OnSpeedModified",
         [](Fences&) { _Game::Managers::GameSpeed::OnSpeedModified.Raise(); }, 96},
        {"FenceManager.OnFenceUpgraded", [](Fences& f) { f.OnFenceUpgraded.Raise(); }, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The inventory cache is static and survives the harness. Without this, the second case
        // would start from the 99 left by the first and not from its own 100.
        _Game::Persistent::Inventory::ClearInventory();
        Testing::GameHarness run;
        run.store->SetFloat("Cash", 100);
        run.store->SetFloat("TrainIncomePrice", 1);
        run.store->SetFloat("WeaponIncomePrice", 2);
        run.store->SetFloat("WeaponSpeedPrice", 4);
        run.store->SetFloat("FencePrice", 8);
        Fences* fence = nullptr;
        run.runtime.CreateSceneNow(4, [&](Engine::Scene& s) { fence = BuildLedgerScene(s); });
        run.Step();
        c.raise(*fence);
        // The default of -1 tells a missing key from a balance of zero.
        EXPECT_FLOAT_EQ(run.store->GetFloat("Cash", -1), c.cashLeft);
    }
}

// The done event has to be raised before the price list steps up, because the ledger reads the
// current price when it hears the event. From 400 the first purchase takes 25 and leaves 375,
// which is exactly the second price, so the second one leaves 0. In the opposite order the first
// purchase would already cost 375.
TEST_F(Ledger, AnOutsidePurchaseIsChargedAtThePriceBeforeItsIncrease) {
    StartWithCash(400);
    int refreshes = 0;
    const Engine::Action refresh = Engine::Action::FromCallable([n = &refreshes] { ++*n; });
    UpgradeFence(*fence, refresh);
    EXPECT_FLOAT_EQ(StoredCash(), 375) << "charged 25, not the 375 shown afterwards";
    EXPECT_EQ(M::FenceUpgradeManager::Instance()->CurrentPrice(), 375);
    UpgradeFence(*fence, refresh);
    EXPECT_FLOAT_EQ(StoredCash(), 0);
    UpgradeFence(*fence, refresh);  // 5625 is not affordable: nothing is charged
    EXPECT_FLOAT_EQ(StoredCash(), 0);
    // Two purchases went through from level 1; the refused third one did not raise the level.
    EXPECT_EQ(M::FenceUpgradeManager::Instance()->CurrentLevel(), 3);
    // The refresh runs after the refused purchase too, so callers can rely on it to redraw in
    // either case.
    EXPECT_EQ(refreshes, 3);
}

TEST_F(Ledger, DeductionsAreRoundedToOneDecimalTiesToEven) {
    struct Case {
        float cash, price, left;
    };
    // 100 - 28.75 = 71.25 is a tie and goes to the even digit, 71.2. The second row spends the
    // whole balance, and the third is already at one decimal and must come through unchanged.
    const Case cases[] = {{100, 28.75f, 71.2f}, {0.5f, 0.5f, 0}, {30.5f, 25, 5.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        _Game::Persistent::Inventory::ClearInventory();
        Testing::GameHarness run;
        run.store->SetFloat("Cash", c.cash);
        run.store->SetFloat("TrainIncomePrice", c.price);
        run.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
            s.CreateRoot("Ledger")->AddComponent<PlayerScore>();
            s.CreateRoot("TrainIncome")->AddComponent<M::TrainIncomeManager>();
        });
        run.Step();
        // Raises the request, not the done event, so the purchase takes the whole route:
        // affordability, done event, charge. The empty action means that there is nothing to
        // refresh.
        _Game::UI::Upgrade::TrainIncome::OnTrainIncomeIncrease.Raise(Engine::Action{});
        EXPECT_FLOAT_EQ(run.store->GetFloat("Cash", -1), c.left);
    }
}

// A missing manager must not stop the ledger from connecting to the rest: the fence event still
// reaches it, and so do kills.
TEST_F(Ledger, MissingSourcesAndPriceListsAreReportedAndSkipped) {
    Fences* fence = nullptr;
    game.store->SetFloat("Cash", 10);
    MakeScene([&](Engine::Scene& s) {
        s.CreateRoot("Ledger")->AddComponent<PlayerScore>();
        fence = s.CreateRoot("Fences")->AddComponent<Fences>();
    });
    game.Step();
    EXPECT_EQ(Count(LogLevel::Error, "No instance of TrainIncomeManager found!"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "No instance of WeaponIncomeManager found!"), 1);
    // The fence manager is there but its price list is not: the purchase goes uncharged.
    fence->OnFenceUpgraded.Raise();
    EXPECT_EQ(Count(LogLevel::Error, "No instance of FenceUpgradeManager found!"), 1);
    EXPECT_FLOAT_EQ(StoredCash(), 10);
    _Game::Enemy::ZombieHealth::OnZombieDeath.Raise(2);
    EXPECT_FLOAT_EQ(StoredCash(), 12) << "kills are counted all the same";
}

// With the ledger alone in the scene, the manager from outside the economy has to be named in the
// log as well, and only once.
TEST_F(Ledger, AnAbsentOutsideManagerIsReportedByName) {
    MakeScene([&](Engine::Scene& s) { s.CreateRoot("Ledger")->AddComponent<PlayerScore>(); });
    game.Step();
    EXPECT_EQ(Count(LogLevel::Error, "No instance of FenceManager found!"), 1);
}

TEST_F(Ledger, ADestroyedLedgerLeavesEveryEventItListenedTo) {
    StartWithCash(100);
    // The step lets the destruction take effect before the subscribers are counted.
    game.runtime.Destroy(*game.runtime.GetActiveScene()->Find("Ledger"));
    game.Step();
    // The kill and speed events are static, so a subscription left behind would call into a
    // destroyed ledger from any later scene. The other three belong to managers that are still
    // alive here and could do the same.
    EXPECT_EQ(_Game::Enemy::ZombieHealth::OnZombieDeath.SubscriberCount(), 0u);
    EXPECT_EQ(_Game::Managers::GameSpeed::OnSpeedModified.SubscriberCount(), 0u);
    EXPECT_EQ(M::TrainIncomeManager::Instance()->OnTrainIncomeIncreased.SubscriberCount(), 0u);
    EXPECT_EQ(M::WeaponIncomeManager::Instance()->OnWeaponIncomeIncreased.SubscriberCount(), 0u);
    EXPECT_EQ(fence->OnFenceUpgraded.SubscriberCount(), 0u);
    _Game::Enemy::ZombieHealth::OnZombieDeath.Raise(5);
    EXPECT_FLOAT_EQ(StoredCash(), 100);
}

}  // namespace
}  // namespace EconomyTests
