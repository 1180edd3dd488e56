// The two incomes per kill that their managers sell themselves, through the purchase request
// of their buttons.
#include <vector>

#include "EconomyTest.h"
#include "game/economy/MoneyFormat.h"
#include "tests/support/FieldPoke.h"
#include "game/player/PlayerScore.h"
#include "game/ui/TrainIncome.h"
#include "game/ui/WeaponIncome.h"

namespace EconomyTests {
namespace {

using _Game::Managers::IncomeUpgradeManager;
using _Game::Player::PlayerScore;

// Function pointers and keys hide which manager is under test, so the same tests run on both.
struct IncomeKind {
    const char* name;
    IncomeUpgradeManager* (*add)(Engine::SceneObject& object);
    Engine::Event<Engine::Action>* request;  // the button's static request event
    // The two managers name this event differently, so each row reaches it through its own type.
    Engine::Event<>& (*doneEvent)(IncomeUpgradeManager& manager);
    const char* levelKey;
    const char* priceKey;
    const char* incomeKey;
};

const IncomeKind kIncomes[] = {
    {"TrainIncomeManager",
     [](Engine::SceneObject& o) -> IncomeUpgradeManager* { return o.AddComponent<M::TrainIncomeManager>(); },
     &_Game::UI::Upgrade::TrainIncome::OnTrainIncomeIncrease,
     [](IncomeUpgradeManager& m) -> Engine::Event<>& {
         // The cast holds because the add function of the same row created the manager.
         return static_cast<M::TrainIncomeManager&>(m).OnTrainIncomeIncreased;
     },
     "TrainIncomeLevel", "TrainIncomePrice", "TrainIncome"},
    {"WeaponIncomeManager",
     [](Engine::SceneObject& o) -> IncomeUpgradeManager* { return o.AddComponent<M::WeaponIncomeManager>(); },
     &_Game::UI::Upgrade::WeaponIncome::OnWeaponIncomeIncrease,
     [](IncomeUpgradeManager& m) -> Engine::Event<>& {
         return static_cast<M::WeaponIncomeManager&>(m).OnWeaponIncomeIncreased;
     },
     "WeaponIncomeLevel", "WeaponIncomePrice", "WeaponIncome"},
};

void PrintTo(const IncomeKind& kind, std::ostream* os) { *os << kind.name; }

// What a purchase looked like from outside: done-event raises with the price in force at each,
// button refreshes and cash announcements.
struct Seen {
    // One entry for each raise, so its size also counts the raises.
    std::vector<float> pricesAtDone;
    int refreshes = 0;
    int announcements = 0;
};

class EachIncome : public EconomyTest, public ::testing::WithParamInterface<IncomeKind> {
protected:
    // Stores the cash before the scene is built and subscribes after the first frame, so whatever
    // is raised during start-up is not counted. Saved levels or incomes must be stored before this
    // call.
    void StartWithCash(float cash) {
        game.store->SetFloat("Cash", cash);
        MakeScene([&](Engine::Scene& s) {
            manager = GetParam().add(*s.CreateRoot("Income"));
            s.CreateRoot("Ledger")->AddComponent<PlayerScore>();
        });
        game.Step();
        // Reads the price while the event is being raised, which shows whether it comes before or
        // after the price advances.
        GetParam().doneEvent(*manager).Subscribe(Engine::Action::FromCallable(
            [seen = &seen, manager = manager] { seen->pricesAtDone.push_back(manager->CurrentPrice()); }));
        PlayerScore::OnScoreUpdate.Subscribe(announced);
    }
    // OnScoreUpdate is static and outlives the fixture. Left subscribed, the action would write
    // through a pointer to a Seen that no longer exists when a later test changes the cash.
    void TearDown() override { PlayerScore::OnScoreUpdate.Unsubscribe(announced); }
    void Request() {
        GetParam().request->Raise(Engine::Action::FromCallable([seen = &seen] { ++seen->refreshes; }));
    }

    IncomeUpgradeManager* manager = nullptr;
    Seen seen;
    // Kept as a member so that TearDown can unsubscribe the very action that was subscribed.
    Engine::Action announced = Engine::Action::FromCallable([seen = &seen] { ++seen->announcements; });
};

TEST_P(EachIncome, APurchaseChargesThePriceFoundAffordableThenAdvancesAndSaves) {
    // The first price is 25, so 30 leaves 5. The price then rises fifteenfold to 375 and the
    // income goes from 0.1 to 0.3.
    StartWithCash(30);
    Request();
    EXPECT_EQ(seen.pricesAtDone, std::vector<float>{25}) << "raised once, before the price advanced";
    EXPECT_FLOAT_EQ(StoredCash(), 5);
    EXPECT_EQ(seen.announcements, 1);
    EXPECT_EQ(seen.refreshes, 1);
    EXPECT_EQ(manager->CurrentLevel(), 2);
    EXPECT_EQ(manager->CurrentPrice(), 375);
    EXPECT_FLOAT_EQ(manager->CurrentIncome(), 0.3f);
    EXPECT_EQ(game.store->GetInt(GetParam().levelKey, -1), 2);
    EXPECT_EQ(game.store->GetFloat(GetParam().priceKey, -1), 375);
    EXPECT_FLOAT_EQ(game.store->GetFloat(GetParam().incomeKey, -1), 0.3f);
}

TEST_P(EachIncome, IncomeGrowsByItsIncrementWithoutCap) {
    // Well above the 25 + 375 + 5625 = 6025 that the three purchases cost.
    StartWithCash(1e6f);
    // Starts with the income before any purchase, so three purchases give four values.
    std::vector<float> incomes{manager->CurrentIncome()};
    for (int i = 0; i < 3; ++i) {
        Request();
        incomes.push_back(manager->CurrentIncome());
    }
    ASSERT_EQ(incomes.size(), 4u);
    const float expected[] = {0.1f, 0.3f, 0.5f, 0.7f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(incomes[i], expected[i]) << i;
    EXPECT_EQ(seen.pricesAtDone, (std::vector<float>{25, 375, 5625}));
}

TEST_P(EachIncome, AnIncomeSteppedByATenthManyTimesShowsNoFloatNoise) {
    StartWithCash(1e9f);
    Testing::FieldPoke::Set(*manager, "_incomeIncrement", 0.1f);
    // A factor of 1 holds the price at 25, so the 29 purchases cost 725 in all.
    Testing::FieldPoke::Set(*manager, "_incrementAmount", 1.0f);  // the price stays in reach
    for (int i = 0; i < 29; ++i) Request();
    // Plain repeated addition of 0.1 in single precision drifts away from 3, and the formatted
    // text would show it. The next check makes sure the saved value is the same one.
    EXPECT_EQ(_Game::Helpers::FormatMoney(manager->CurrentIncome()), "3") << "0.1 plus 29 steps of 0.1";
    EXPECT_EQ(game.store->GetFloat(GetParam().incomeKey, -1), manager->CurrentIncome());
}

TEST_P(EachIncome, ARefusedPurchaseChangesNothingButStillRefreshesTheButton) {
    StartWithCash(24.9f);
    Request();
    EXPECT_TRUE(seen.pricesAtDone.empty());
    EXPECT_EQ(seen.announcements, 0);
    EXPECT_EQ(seen.refreshes, 1);
    EXPECT_FLOAT_EQ(StoredCash(), 24.9f);
    EXPECT_EQ(manager->CurrentLevel(), 1);
    EXPECT_EQ(manager->CurrentPrice(), 25);
    EXPECT_FLOAT_EQ(manager->CurrentIncome(), 0.1f);
    // Missing keys prove more than unchanged values: neither starting up nor the refusal wrote
    // anything.
    for (const char* key : {GetParam().levelKey, GetParam().priceKey, GetParam().incomeKey})
        EXPECT_FALSE(game.store->HasKey(key)) << key;
}

TEST_P(EachIncome, ALoadedIncomeIsWhereTheNextPurchaseStarts) {
    // Only the income is stored, not the level or the price, so the first purchase still costs 25
    // and the cash just covers it.
    game.store->SetFloat(GetParam().incomeKey, 0.7f);
    StartWithCash(25);
    EXPECT_FLOAT_EQ(manager->CurrentIncome(), 0.7f);
    Request();
    EXPECT_FLOAT_EQ(manager->CurrentIncome(), 0.9f);
}

TEST_P(EachIncome, AManagerOfAnUnloadedSceneNoLongerAnswers) {
    StartWithCash(100);
    // Loading the scene again drops the one built above along with its manager. From here the test
    // goes through the static event and the store, and no longer through the manager pointer.
    game.runtime.LoadScene(4);
    game.Step();
    Request();
    EXPECT_EQ(seen.refreshes, 0);
    EXPECT_FLOAT_EQ(StoredCash(), 100);
    // The static event outlives the scene, so a manager that stayed subscribed would still be
    // called after it is gone.
    EXPECT_EQ(GetParam().request->SubscriberCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Both, EachIncome, ::testing::ValuesIn(kIncomes),
                         [](const ::testing::TestParamInfo<IncomeKind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace EconomyTests
