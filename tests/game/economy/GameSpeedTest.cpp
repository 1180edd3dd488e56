// The game-speed upgrade: the factor applied while the speed-up control asks, back to 1 when it
// lets go, and its purchase.
#include "EconomyTest.h"
#include "engine/core/Time.h"
#include "game/economy/GameSpeed.h"
#include "game/player/PlayerScore.h"
#include "game/ui/SpeedModification.h"
#include "game/ui/SpeedUpPanel.h"
#include "tests/support/FieldPoke.h"

namespace EconomyTests {
namespace {

using _Game::Managers::GameSpeed;
using _Game::UI::SpeedUpPanel;
using _Game::UI::Upgrade::SpeedModification;

class GameSpeedTest : public EconomyTest {
protected:
    /// `priceStep` is the price list's factor per purchase (the game's default is 15).
    void Build(float cash, float priceStep = 15) {
        // Cash and the price factor are set before the scene wakes, so the components start with
        // them. A test that needs a saved factor must store it before calling Build.
        game.store->SetFloat("Cash", cash);
        MakeScene([&](Engine::Scene& scene) {
            Engine::SceneObject* object = scene.CreateRoot("Managers");
            auto* prices = object->AddComponent<_Game::Managers::WeaponSpeedUpgradeManager>();
            Testing::FieldPoke::Set(*prices, "_incrementAmount", priceStep);
            object->AddComponent<_Game::Player::PlayerScore>();
            speed = object->AddComponent<GameSpeed>();
        });
        game.Step();
    }
    /// Taps the game-speed button once; answers whether its refresh callback ran.
    bool Buy() {
        // True means only that the button was refreshed. A refused purchase refreshes it too, so
        // tests must check cash or level to know whether anything was bought.
        bool refreshed = false;
        SpeedModification::OnSpeedModification.Raise(
            Engine::Action::FromCallable([&refreshed] { refreshed = true; }));
        return refreshed;
    }
    // Owned by the scene; null until Build has run.
    GameSpeed* speed = nullptr;
};

TEST_F(GameSpeedTest, AFreshInstallSpeedsUpToItsInitialFactorAndSlowsDownToExactlyOne) {
    Build(0);
    SpeedUpPanel::OnSpeedUp.Raise();
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.2f);
    SpeedUpPanel::OnSlowDown.Raise();
    // Compared exactly: slowing down must give 1 itself, not a value close to it.
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
}

TEST_F(GameSpeedTest, APurchaseChargesThePriceShownAndAppliesFromTheNextSpeedUp) {
    Build(25);  // exactly the first price
    // Speeding up before buying separates the running factor from the saved one: the purchase
    // stores 1.3 while time keeps running at 1.2 until the next speed-up.
    SpeedUpPanel::OnSpeedUp.Raise();
    EXPECT_TRUE(Buy());
    EXPECT_FLOAT_EQ(StoredCash(), 0.0f);
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.2f) << "the running speed waits for the next speed-up";
    EXPECT_FLOAT_EQ(game.store->GetFloat("TimeScale", 0), 1.3f);
    EXPECT_EQ(game.store->GetInt("WeaponSpeedLevel", 0), 2);
    SpeedUpPanel::OnSpeedUp.Raise();
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.3f);
}

TEST_F(GameSpeedTest, ARefusedPurchaseChangesNothingButRefreshesTheButton) {
    Build(24.9f);
    EXPECT_TRUE(Buy());
    EXPECT_FLOAT_EQ(StoredCash(), 24.9f);
    // An absent key shows that nothing was saved, not even the unchanged factor.
    EXPECT_FALSE(game.store->HasKey("TimeScale"));
    EXPECT_EQ(game.store->GetInt("WeaponSpeedLevel", 1), 1);
}

TEST_F(GameSpeedTest, TheThirtyNinthStepReachesTheCapInSinglePrecision) {
    Build(39 * 25, 1);  // a flat price of 25, so the cash covers all 39
    // On paper 1.2 + 38 x 0.1 is 5, but the rounded single-precision sum stays just below it, so
    // the cap is met one purchase later.
    for (int purchase = 1; purchase <= 38; ++purchase) Buy();
    EXPECT_FALSE(game.store->HasKey("SpeedMaxedOut")) << "38 steps of 0.1 leave about 4.9999976";
    EXPECT_LT(speed->CurrentTimeScale(), 5.0f);
    Buy();
    EXPECT_EQ(game.store->GetInt("SpeedMaxedOut", 0), 1);
    // Adds step by step as the purchases do, since 1.2 + 39 x 0.1 worked out in one go may round
    // differently and the comparison is exact. The result, about 5.1, is not cut back to 5.
    float expected = 1.2f;
    for (int i = 0; i < 39; ++i) expected = expected + 0.1f;
    EXPECT_EQ(game.store->GetFloat("TimeScale", 0), expected);
    EXPECT_NEAR(expected, 5.1f, 1e-4f);
}

TEST_F(GameSpeedTest, TheFactorSavedByAnEarlierRunIsTheOneApplied) {
    // Stored before Build, so the scene starts with it and 2.5 replaces the initial 1.2.
    game.store->SetFloat("TimeScale", 2.5f);
    Build(0);
    SpeedUpPanel::OnSpeedUp.Raise();
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 2.5f);
}

}  // namespace
}  // namespace EconomyTests
