// The upgrade buttons: labels, dimming, maxed-out faces, first-time pulses and the refresh a
// purchase handler calls back.
#include "InterfaceTest.h"
#include "engine/core/Time.h"
#include "game/player/PlayerScore.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/ui/AddTrain.h"
#include "game/zombies/ZombieHealth.h"

namespace InterfaceTests {
namespace {

using namespace _Game::UI::Upgrade;

// Both overloads return the alpha of the colour, so the checks read an image and a label alike:
// 0.6 is a dimmed part and 1 a part at full strength.
float Alpha(const Engine::Image* image) { return image->GetColor().a; }
float Alpha(const Engine::TextLabel* label) { return label->GetColor().a; }

// LoadPlaying is called from each test body and not from a SetUp, because a test may first have to
// store more keys or subscribe a handler, and both must be in place before the scene loads.
class UpgradeButtons : public InterfaceTest {
protected:
    // Past the first play, so every button shows as the scene lays them out.
    void LoadPlaying(float cash) {
        // The store is filled before Load and Start, so the buttons find the tutorial state and
        // the cash as they come up.
        game.store->SetInt("TutorialStatus", 1);
        game.store->SetFloat("Cash", cash);
        Load();
        Start();
        game.Step();
    }
};

TEST_F(UpgradeButtons, AFreshAddTrainShowsLevelOneAtHalfACashDimmedButItsPriceAtFullAlpha) {
    LoadPlaying(0);
    // With 0 cash against a price of 0.5 the button cannot be bought. The dimming reaches the
    // foreground and the level, while the price stays at 1 so that it can still be read.
    const UpgradeButton& button = Upgrade(kAddTrain);
    EXPECT_EQ(button.GetLevelText()->GetText(), "1");
    EXPECT_EQ(button.GetCashText()->GetText(), "0.5");
    EXPECT_FALSE(button.GetButton()->IsInteractable());
    EXPECT_FLOAT_EQ(Alpha(button.GetForegroundImage()), 0.6f);
    EXPECT_FLOAT_EQ(Alpha(button.GetLevelText()), 0.6f);
    EXPECT_FLOAT_EQ(Alpha(button.GetCashText()), 1.0f);
}

// Here interactable is the expected state of the AddTrain button at that cash.
struct CashCase {
    const char* name;
    float cash;
    bool interactable;
};

class CashAgainstPrice : public UpgradeButtons, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashAgainstPrice, AButtonIsInteractableExactlyWhileTheCashCoversItsPrice) {
    LoadPlaying(GetParam().cash);  // AddTrain costs 0.5, AddTrack 25
    EXPECT_EQ(Upgrade(kAddTrain).GetButton()->IsInteractable(), GetParam().interactable);
    EXPECT_FLOAT_EQ(Alpha(Upgrade(kAddTrain).GetForegroundImage()), GetParam().interactable ? 1.0f : 0.6f);
    // The richest case holds 3, still short of 25, so the second button is off in every case. That
    // shows each button is tested against its own price.
    EXPECT_FALSE(Upgrade(kAddTrack).GetButton()->IsInteractable());
}

// The Equal case fixes the bound as inclusive: cash of 0.5 buys a price of 0.5. Both are exact as
// floats, so no rounding blurs the comparison.
INSTANTIATE_TEST_SUITE_P(Cash, CashAgainstPrice,
                         ::testing::Values(CashCase{"Below", 0.4f, false}, CashCase{"Equal", 0.5f, true},
                                           CashCase{"Above", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeButtons, AKillOrACashChangeReTestsAffordability) {
    LoadPlaying(0);
    ASSERT_FALSE(Upgrade(kAddTrain).GetButton()->IsInteractable());
    // The cash is stored before the kill is raised. A button that looked again first would still
    // find 0 against 0.5 and stay off.
    _Game::Persistent::Inventory::SetItemValue("Cash", 1);
    _Game::Enemy::ZombieHealth::OnZombieDeath.Raise(0);
    EXPECT_TRUE(Upgrade(kAddTrain).GetButton()->IsInteractable());
}

// A stored flag under key belongs to the button at path, and maxed tells whether that value should
// bring up the maxed-out face.
struct MaxedCase {
    const char* name;
    const char* path;
    const char* key;
    int stored;
    bool maxed;
};

class MaxedOutKeys : public UpgradeButtons, public ::testing::WithParamInterface<MaxedCase> {};

TEST_P(MaxedOutKeys, OnlyAStoredOneShowsTheMaxedOutFaceAndKillsNoLongerWakeIt) {
    const MaxedCase& c = GetParam();
    game.store->SetInt(c.key, c.stored);
    // A million in cash rules out the price as the reason for a button that is off, so only the
    // stored flag is left to explain it.
    LoadPlaying(1e6f);
    const std::string path = c.path;
    // Buttons on the weapon page are checked with that page open, so that Shown speaks of the
    // button's own faces and not of a closed page.
    if (path.find("/WeaponPage/") != std::string::npos) {
        Tap(kWeaponTab);
        game.Step();
    }
    EXPECT_EQ(Upgrade(path).IsMaxedOut(), c.maxed);
    EXPECT_EQ(Shown(path + "/MaxedOut"), c.maxed);
    EXPECT_EQ(Shown(path + "/CashPanel"), !c.maxed);
    // A kill makes a button test its price again, and this cash would switch it on. A maxed-out
    // button must therefore refuse for its own reason.
    _Game::Enemy::ZombieHealth::OnZombieDeath.Raise(1);
    EXPECT_EQ(Upgrade(path).GetButton()->IsInteractable(), !c.maxed);
}

// The value 2 pins the meaning of the flag: exactly 1 is maxed out, so a check for any non-zero
// value would fail the first case.
INSTANTIATE_TEST_SUITE_P(Keys, MaxedOutKeys,
                         ::testing::Values(MaxedCase{"TrackTwoIsNotMaxed", kAddTrack, "TrackMaxedOut", 2,
                                                     false},
                                           MaxedCase{"TrackOne", kAddTrack, "TrackMaxedOut", 1, true},
                                           MaxedCase{"Train", kAddTrain, "TrainMaxedOut", 1, true},
                                           MaxedCase{"Speed", kSpeed, "SpeedMaxedOut", 1, true},
                                           MaxedCase{"BuildUp", kBuildUp, "WeaponBuildMaxedOut", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A purchase handler as the game's are: it checks, buys, advances the price list and calls back.
struct CarriageShop {
    int calls = 0;
    void Buy(Engine::Action refresh) {
        ++calls;
        auto* prices = _Game::Managers::TrainUpgradeManager::Instance();
        if (prices->CheckAvailability()) {
            // The price is taken before the level advances, because CurrentPrice moves on with it.
            // From 10 cash this leaves 10 - 0.5 = 9.5; in the other order the charge would be the
            // next price, 25.
            _Game::Persistent::Inventory::SubtractItemValue("Cash", prices->CurrentPrice());
            prices->IncreaseLevelAndPrice();
        }
        // The refresh stands outside the check, so the button is called back even when nothing was
        // bought.
        refresh();
    }
};

TEST_F(UpgradeButtons, ATapRaisesTheRequestAndTheCallbackShowsTheNewLevelAndPrice) {
    CarriageShop shop;
    AddTrain::OnTrainAddition.Subscribe(&shop, &CarriageShop::Buy);
    LoadPlaying(10);
    EXPECT_TRUE(Tap(kAddTrain));
    // The event is static and outlives the test, while shop lives on this stack frame, so the
    // subscription has to end before the test does.
    AddTrain::OnTrainAddition.Unsubscribe(&shop, &CarriageShop::Buy);
    EXPECT_EQ(shop.calls, 1);
    EXPECT_EQ(Upgrade(kAddTrain).GetLevelText()->GetText(), "2");
    EXPECT_EQ(Upgrade(kAddTrain).GetCashText()->GetText(), "25");
    EXPECT_FALSE(Upgrade(kAddTrain).GetButton()->IsInteractable()) << "9.5 left, 25 asked";
}

TEST_F(UpgradeButtons, TheFirstAffordableAddTrainPulsesOnceAnInstallAndATapStopsItAtScaleOne) {
    // Cash of 1 covers the price of 0.5, and nothing is stored yet under TrainTutorialScale, so
    // the pulse may start.
    LoadPlaying(1);
    EXPECT_EQ(game.store->GetInt("TrainTutorialScale", 0), 1) << "saved when the pulse starts";
    game.Step(15);
    EXPECT_GT(Scale(kAddTrain), 1.02f) << "pulsing";
    Tap(kAddTrain);
    // The comparison is exact and comes before any further frame: the tap itself must set the
    // scale to 1, not ease it back.
    EXPECT_EQ(Scale(kAddTrain), 1.0f) << "before the next frame";
    // Fifteen more frames show that the pulse has really ended; one still running would move the
    // scale away from 1 again.
    game.Step(15);
    EXPECT_EQ(Scale(kAddTrain), 1.0f);
}

TEST_F(UpgradeButtons, APulseAlreadyOfferedOnThisInstallIsNotOfferedAgain) {
    // The cash is the same 1 that starts the pulse in the test before, so the stored flag alone
    // holds it back here.
    game.store->SetInt("TrainTutorialScale", 1);
    LoadPlaying(1);
    game.Step(15);
    EXPECT_EQ(Scale(kAddTrain), 1.0f);
}

TEST_F(UpgradeButtons, ATapOnTheFenceButtonLeavesItAtSevenTenths) {
    game.store->SetInt("FenceButtonStatus", 1);
    LoadPlaying(1e6f);
    Tap(kFence);
    // After a tap this button stands at 0.7 where AddTrain stands at 1, so a tap cannot set one
    // common scale for all buttons.
    EXPECT_FLOAT_EQ(Scale(kFence), 0.7f);
}

}  // namespace
}  // namespace InterfaceTests
