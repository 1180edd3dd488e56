// Level and price of the seven price lists: their two rules, what they load and when, the
// affordability test, designer values, and one registered manager per class.
#include <climits>
#include <optional>
#include <tuple>
#include <vector>

#include "EconomyTest.h"
#include "game/economy/MoneyFormat.h"
#include "tests/support/FieldPoke.h"

namespace EconomyTests {
namespace {

using Engine::LogLevel;
using Testing::FieldPoke;

// Runs each test against one kind of manager, described by its ManagerKind: how to add it, its
// store keys, its price rule and when it loads. The manager belongs to the scene, so the returned
// pointer is good only while that scene is loaded. Saved values must be in the store before
// MakeOne, as some kinds read them on wake.
class EachManager : public EconomyTest, public ::testing::WithParamInterface<ManagerKind> {
protected:
    UpgradeManager* MakeOne() {
        UpgradeManager* manager = nullptr;
        MakeScene([&](Engine::Scene& s) { manager = GetParam().add(*s.CreateRoot("Manager")); });
        return manager;
    }
};

// Under the two-phase rule the first step replaces the introductory 0.5 with the starting price of
// 25, and multiplication by 15 begins after that: 375, 5625. Under the plain rule 25 is the first
// price, so the same sequence runs one level ahead and reaches 84375 at level 4.
TEST_P(EachManager, FreshPricesFollowItsRuleAndEveryStepIsSaved) {
    const std::vector<float> expected = GetParam().twoPhase ? std::vector<float>{0.5f, 25, 375, 5625}
                                                            : std::vector<float>{25, 375, 5625, 84375};
    UpgradeManager* manager = MakeOne();
    game.Step();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(manager->CurrentLevel(), static_cast<int>(i) + 1);
        EXPECT_EQ(manager->CurrentPrice(), expected[i]);
        // The first round has no step behind it, so the saved keys are checked from the second
        // round on.
        if (i > 0) {
            EXPECT_EQ(game.store->GetInt(GetParam().levelKey, -1), static_cast<int>(i) + 1);
            EXPECT_EQ(game.store->GetFloat(GetParam().priceKey, -1), expected[i]);
        }
        manager->IncreaseLevelAndPrice();
    }
}

// Other components may read a price while the scene wakes, so the moment of loading is part of the
// contract. The check before the step tells the two kinds apart; after it both must agree.
TEST_P(EachManager, LoadsItsSavedLevelAndPriceAtItsMoment) {
    game.store->SetInt(GetParam().levelKey, 4);
    game.store->SetFloat(GetParam().priceKey, 1234.5f);
    UpgradeManager* manager = MakeOne();
    if (GetParam().loadsOnStart) {
        EXPECT_EQ(manager->CurrentLevel(), 0) << "nothing is loaded before the scene starts";
        EXPECT_EQ(manager->CurrentPrice(), 0);
    } else {
        EXPECT_EQ(manager->CurrentLevel(), 4) << "loaded on wake";
        EXPECT_EQ(manager->CurrentPrice(), 1234.5f);
    }
    game.Step();
    EXPECT_EQ(manager->CurrentLevel(), 4);
    EXPECT_EQ(manager->CurrentPrice(), 1234.5f);
    // The saved price is the running product: the next one grows from it, not from the level.
    manager->IncreaseLevelAndPrice();
    EXPECT_EQ(manager->CurrentLevel(), 5);
    // 1234.5 × 15 = 18517.5, which fits in seven digits and so survives the rounding exactly. A
    // price rebuilt from level 5 would be far higher.
    EXPECT_EQ(manager->CurrentPrice(), 1234.5f * 15);
}

// A saved -7 is loaded as level 1 and steps to 2. INT_MAX is a valid level, but adding one to it
// would overflow a signed int, so the step has to leave it where it is.
TEST_P(EachManager, ASavedLevelOutsideItsRangeIsClampedAndALevelAtTheTopSaturates) {
    for (const auto& [saved, loaded, next] : {std::tuple{-7, 1, 2}, std::tuple{INT_MAX, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(saved);
        game.store->SetInt(GetParam().levelKey, saved);
        UpgradeManager* manager = MakeOne();
        game.Step();
        EXPECT_EQ(manager->CurrentLevel(), loaded);
        manager->IncreaseLevelAndPrice();
        EXPECT_EQ(manager->CurrentLevel(), next);
        EXPECT_EQ(game.store->GetInt(GetParam().levelKey, 0), next);
        // Unloads the first round's manager. If it were still registered, the next MakeOne would
        // produce a rejected duplicate at level 0.
        game.runtime.LoadScene(4);
        game.Step();
    }
}

// The instance that wakes first keeps the registration. The second must not load, and its whole
// scene object goes, not just the component.
TEST_P(EachManager, ASecondInstanceWarnsLoadsNothingAndLosesItsObject) {
    game.store->SetInt(GetParam().levelKey, 3);
    UpgradeManager *first = nullptr, *second = nullptr;
    Engine::Scene& scene = MakeScene([&](Engine::Scene& s) {
        first = GetParam().add(*s.CreateRoot("First"));
        second = GetParam().add(*s.CreateRoot("Second"));
    });
    const std::string warning =
        std::string("There's more than one instance of ") + GetParam().name + " in the scene!";
    EXPECT_EQ(Count(LogLevel::Warning, warning), 1);
    EXPECT_EQ(GetParam().instance(), first);
    // Read before the step, since the step removes the object and leaves this pointer dangling.
    EXPECT_EQ(second->CurrentLevel(), 0);
    game.Step();
    EXPECT_EQ(scene.Find("Second"), nullptr);
    ASSERT_NE(scene.Find("First"), nullptr);
    EXPECT_EQ(GetParam().instance(), first);
    EXPECT_EQ(first->CurrentLevel(), 3);
}

// Unloading has to clear the registration; otherwise the manager of the next scene would be
// treated as a duplicate and removed. The empty log shows that no warning was given.
TEST_P(EachManager, TheManagerOfAnUnloadedSceneDoesNotBlockTheNextOne) {
    MakeOne();
    game.runtime.LoadScene(4);
    game.Step();
    EXPECT_EQ(GetParam().instance(), nullptr);
    UpgradeManager* next = MakeOne();
    EXPECT_EQ(GetParam().instance(), next);
    EXPECT_TRUE(game.lines.empty());
}

// Every test above runs once per entry of kManagers, so a manager added to that table is covered
// without further code here.
INSTANTIATE_TEST_SUITE_P(Seven, EachManager, ::testing::ValuesIn(kManagers), KindName);

// The introductory price is a default for level 1 only, and a saved price goes before either
// default. A missing level counts as 1.
TEST_F(EconomyTest, TwoPhasePriceDefaultsDependOnTheLoadedLevel) {
    struct Case {
        std::optional<int> level;
        std::optional<float> price;
        float expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0.5f},  // fresh install: the introductory price
        {1, 7.0f, 7.0f},                     // a saved price wins over the introductory one
        {1, std::nullopt, 0.5f},
        {3, std::nullopt, 25.0f},  // past level 1 without a saved price: the starting price
    };
    for (const ManagerKind& kind : kManagers) {
        if (!kind.twoPhase) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " level " + std::to_string(c.level.value_or(0)));
            Testing::GameHarness run;
            // Keys are written only where the case has a value, because a stored 0 is not the same
            // as a missing key.
            if (c.level) run.store->SetInt(kind.levelKey, *c.level);
            if (c.price) run.store->SetFloat(kind.priceKey, *c.price);
            UpgradeManager* manager = nullptr;
            run.runtime.CreateSceneNow(4, [&](Engine::Scene& s) { manager = kind.add(*s.CreateRoot("M")); });
            run.Step();
            EXPECT_EQ(manager->CurrentLevel(), c.level.value_or(1));
            EXPECT_EQ(manager->CurrentPrice(), c.expected);
        }
    }
}

// The fields are found by their names as strings, so renaming one in a manager breaks this test.
// With a factor of 2 the two-phase list goes 1, 10, 20, 40; with a factor of 3 the plain one goes
// 10, 30, 90, 270.
TEST_F(EconomyTest, DesignerValuesUnderTheirNamesDriveThePrices) {
    M::TrainUpgradeManager* carriage = nullptr;
    M::FenceUpgradeManager* fence = nullptr;
    MakeScene([&](Engine::Scene& s) {
        carriage = s.CreateRoot("Carriage")->AddComponent<M::TrainUpgradeManager>();
        FieldPoke::Set(*carriage, "_initialPrice", 1.0f);
        FieldPoke::Set(*carriage, "_startingPrice", 10.0f);
        FieldPoke::Set(*carriage, "_incrementAmount", 2.0f);
        fence = s.CreateRoot("Fence")->AddComponent<M::FenceUpgradeManager>();
        FieldPoke::Set(*fence, "_startingPrice", 10.0f);
        FieldPoke::Set(*fence, "_incrementAmount", 3.0f);
    });
    // No step is run here: both lists already have their prices after waking, which happens after
    // the builder has set the fields.
    std::vector<float> carriagePrices, fencePrices;
    for (int i = 0; i < 4; ++i) {
        carriagePrices.push_back(carriage->CurrentPrice());
        fencePrices.push_back(fence->CurrentPrice());
        carriage->IncreaseLevelAndPrice();
        fence->IncreaseLevelAndPrice();
    }
    EXPECT_EQ(carriagePrices, (std::vector<float>{1, 10, 20, 40}));
    EXPECT_EQ(fencePrices, (std::vector<float>{10, 30, 90, 270}));
}

// Each product is rounded before it is stored and used again. For instance 5.314683 × 1.1 =
// 5.8461513 is kept as 5.846151, and the next price is 1.1 times that, 6.430766.
TEST_F(EconomyTest, PricesGrownByAnAwkwardIncrementShowNoFloatNoise) {
    M::TrainIncomeManager* income = nullptr;
    MakeScene([&](Engine::Scene& s) {
        income = s.CreateRoot("Income")->AddComponent<M::TrainIncomeManager>();
        FieldPoke::Set(*income, "_startingPrice", 3.0f);
        FieldPoke::Set(*income, "_incrementAmount", 1.1f);
    });
    game.Step();
    std::vector<std::string> shown;
    for (int i = 0; i < 11; ++i) {
        shown.push_back(_Game::Helpers::FormatMoney(income->CurrentPrice()));
        income->IncreaseLevelAndPrice();
    }
    // Each price grows from the one shown before it, seven significant digits.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "3.3", "3.63", "3.993", "4.3923", "4.83153", "5.314683",
                                               "5.846151", "6.430766", "7.073843", "7.781227"}));
    // The loop steps once more after recording the last price: 7.781227 × 1.1 = 8.5593497, rounded
    // to 8.559350 and shown without its final zero.
    EXPECT_EQ(_Game::Helpers::FormatMoney(game.store->GetFloat("TrainIncomePrice", 0)), "8.55935");
}

TEST_F(EconomyTest, CheckAvailabilityComparesThePriceWithTheCashStoredNow) {
    struct Case {
        std::optional<float> cash;
        float price;
        bool affordable;
    };
    const Case cases[] = {
        {std::nullopt, 25, false},
        {std::nullopt, 0, true},  // no cash saved counts as 0
        {24.9f, 25, false},
        {25, 25, true},  // equality suffices
        {30, 25, true},
    };
    for (const Case& c : cases) {
        // The two cases without saved cash both appear as -1 in a failure message.
        SCOPED_TRACE(c.cash.value_or(-1));
        Testing::GameHarness run;
        M::TrackUpgradeManager* manager = nullptr;
        run.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
            manager = s.CreateRoot("M")->AddComponent<M::TrackUpgradeManager>();
            FieldPoke::Set(*manager, "_startingPrice", c.price);
        });
        // Set after the wake: the test reads the store at the moment it is asked.
        if (c.cash) run.store->SetFloat("Cash", *c.cash);
        EXPECT_EQ(manager->CheckAvailability(), c.affordable);
    }
}

}  // namespace
}  // namespace EconomyTests
