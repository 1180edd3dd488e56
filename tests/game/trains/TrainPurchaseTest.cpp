// Carriage purchases through the add-carriage request: affordable, refused, full, the global
// limit, and an emptied Small train.
#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "game/ui/AddTrain.h"
#include "tests/game/trains/TrainScene.h"

namespace TrainTests {
namespace {

using _Game::UI::Upgrade::AddTrain;

// What a request starts from, then what must be observed after it.
struct PurchaseCase {
    const char* name;
    float cash;
    int smallLength;
    int callbacks;
    int lengthAfter;
    float cashAfter;
    int vibrations;
    int levelAfter;  // -1: never written
};

class CarriagePurchase : public ::testing::TestWithParam<PurchaseCase> {};

// A purchase charges, adds one part, vibrates once, saves the next level and runs the callback.
// With too little cash only the callback runs, and with a full train not even that.
TEST_P(CarriagePurchase, FollowsTheRequestProtocol) {
    const PurchaseCase& c = GetParam();
    TrainScene world;
    world.Build();
    world.Fill(TrainCategory::Small, c.smallLength);
    world.SetCash(c.cash);

    EXPECT_EQ(TrainScene::Request(AddTrain::OnTrainAddition), c.callbacks);
    EXPECT_EQ(world.Holder(TrainCategory::Small).GetTrainLength(), c.lengthAfter);
    // Holds for refused requests too, because `Fill` has already saved the starting length.
    EXPECT_EQ(world.Stored("Small"), c.lengthAfter);
    EXPECT_FLOAT_EQ(world.Cash(), c.cashAfter);
    // `Fill` spawns through the generator without raising the added event, so the counter sees
    // purchases only.
    EXPECT_EQ(world.trainsAdded, c.lengthAfter - c.smallLength);
    EXPECT_EQ(static_cast<int>(world.game.haptics.Played().size()), c.vibrations);
    for (Engine::HapticImpact impact : world.game.haptics.Played())
        EXPECT_EQ(impact, Engine::HapticImpact::Medium);
    EXPECT_EQ(world.Stored("TrainLevel"), c.levelAfter);
    // The price is looked at only after a purchase: the first carriage costs 0.5 and the next is
    // stored at 25.
    if (c.levelAfter == 2) {
        EXPECT_FLOAT_EQ(world.game.store->GetFloat("TrainPrice", 0), 25);
    }
    // The scene holds at most 10 parts here, so even a full Small train is not the global limit.
    EXPECT_EQ(world.Stored("TrainMaxedOut"), -1);
}

// Cash equal to the price is enough: 0.5 buys the carriage and leaves 0, while 0.4 is refused and
// kept.
INSTANTIATE_TEST_SUITE_P(Requests, CarriagePurchase,
                         ::testing::Values(PurchaseCase{"Affordable", 10, 3, 1, 4, 9.5f, 1, 2},
                                           PurchaseCase{"ExactlyAffordable", 0.5f, 3, 1, 4, 0, 1, 2},
                                           PurchaseCase{"TooExpensive", 0.4f, 3, 1, 3, 0.4f, 0, -1},
                                           PurchaseCase{"FullTrainNoChargeNoRefresh", 10, 10, 0, 10, 10, 0,
                                                        -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarriagePurchaseLimits, ThePurchaseThatReachesFortyPartsMarksTheTrainsMaxedOutAndCompletes) {
    TrainScene world;
    world.Build();
    for (TrainCategory c : {TrainCategory::Medium, TrainCategory::Large, TrainCategory::SuperLarge})
        world.Fill(c, 10);
    // 30 + 8 = 38 parts, so the first purchase makes 39 and the second reaches 40 while still
    // being charged, answered and felt like any other.
    world.Fill(TrainCategory::Small, 8);
    world.SetCash(100);

    EXPECT_EQ(TrainScene::Request(AddTrain::OnTrainAddition), 1);
    EXPECT_EQ(world.Stored("TrainMaxedOut"), -1) << "39 parts";
    EXPECT_EQ(TrainScene::Request(AddTrain::OnTrainAddition), 1);
    EXPECT_EQ(world.Stored("TrainMaxedOut"), 1) << "40 parts";
    EXPECT_EQ(world.Stored("TrainLevel"), 3);
    // The second carriage already costs the raised price: 100 - 0.5 - 25 = 74.5.
    EXPECT_FLOAT_EQ(world.Cash(), 100 - 0.5f - 25);
    EXPECT_EQ(world.game.haptics.Played().size(), 2u);
}

TEST(CarriagePurchaseLimits, AnEmptySmallTrainGetsEngineAndCarriageForOnePrice) {
    TrainScene world;
    world.Build();
    world.SetCash(10);
    EXPECT_EQ(TrainScene::Request(AddTrain::OnTrainAddition), 1);
    EXPECT_EQ(world.Holder(TrainCategory::Small).GetTrainLength(), 2);
    EXPECT_FLOAT_EQ(world.Cash(), 9.5f);
    // Past the 0.05 s wait of the poofs. Two of them show that a purchase spawns with its effect,
    // as without it only the carriage would poof.
    world.Step(4);
    EXPECT_EQ(world.ActivePoofs(), 2);
}

}  // namespace
}  // namespace TrainTests
