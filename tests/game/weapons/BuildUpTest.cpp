// The tower's build-up: which model shows, the base, the purchase protocol with the ledger's
// charge, the maxed-out flag, the spinning head and a saved index outside the models.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/flow/Inventory.h"
#include "game/ui/BuildUp.h"
#include "game/tower/WeaponManager.h"
#include "game/weapons/WeaponRotator.h"
#include "tests/game/weapons/WeaponScene.h"

namespace WeaponTests {
namespace {

namespace G = _Game::Gun;
using _Game::Managers::WeaponBuildUpUpgradeManager;
using _Game::UI::Upgrade::BuildUp;

/// Three models under a spinning head: Head/Gun<i> and Head/Tower<i>a, Head/Tower<i>b, all
/// inactive in the scene, and a tower base.
struct TowerScene {
    // The callback writes the saved game before the scene is built, so the manager wakes up to
    // those values as it would in a later session.
    explicit TowerScene(std::function<void(Engine::Store&)> saved = {}) : world(std::move(saved)) {
        world.Build([&](Engine::Scene& s) {
            s.CreateRoot("Base");
            Engine::SceneObject& head = *s.CreateRoot("Head");
            head.AddComponent<G::WeaponRotator>();
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                // All pieces start inactive, so whatever shows afterwards was switched on by the
                // weapon manager.
                for (const std::string& name : {"Gun" + n, "Tower" + n + "a", "Tower" + n + "b"})
                    head.CreateChild(name)->SetActive(false);
            }
            manager = s.CreateRoot("WeaponManager")->AddComponent<G::WeaponManager>();
            world.Configure(*manager, R"({"_towerBase": "Base", "_weaponRecords": [
                {"towers": ["Head/Tower0a", "Head/Tower0b"], "gun": "Head/Gun0"},
                {"towers": ["Head/Tower1a", "Head/Tower1b"], "gun": "Head/Gun1"},
                {"towers": ["Head/Tower2a", "Head/Tower2b"], "gun": "Head/Gun2"}]})");
            // These prices make the first build-up cost 0.5 and the second 25, the figures the
            // cash checks below count with.
            world.Configure(*s.Find("Managers/WeaponBuildUpUpgradeManager")->GetAllComponents()[0],
                            R"({"_initialPrice": 0.5, "_startingPrice": 25, "_incrementAmount": 15})");
            // The listener notes the price at the moment the event is raised. This is how the
            // tests tell whether the event comes before or after the price goes up.
            manager->OnWeaponUpgrade.Subscribe(Engine::Action::FromCallable([this] {
                ++upgrades;
                priceSeenByListeners = WeaponBuildUpUpgradeManager::Instance()->CurrentPrice();
            }));
        });
    }

    /// Requests a build-up as the button does; true when the button was called back.
    bool Request() {
        bool calledBack = false;
        // The flag is a local read right after Raise, so a true result also means that the
        // callback ran during the event and not in a later frame.
        BuildUp::OnWeaponBuildUp.Raise(Engine::Action::FromCallable([&] { calledBack = true; }));
        return calledBack;
    }
    bool Shown(int model) const {
        const std::string n = std::to_string(model);
        // A model counts as shown only when its gun and both tower pieces are active; one missing
        // piece makes the answer false.
        for (const std::string& name : {"Head/Gun" + n, "Head/Tower" + n + "a", "Head/Tower" + n + "b"})
            if (!world.scene->Find(name)->IsActiveSelf()) return false;
        return true;
    }
    float Cash() const { return _Game::Persistent::Inventory::GetItemValue("Cash"); }
    // A key that was never written reads as -100, a value no test stores, so it cannot be taken
    // for a saved index or level.
    int Saved(std::string_view key) const { return world.game.store->GetInt(key, -100); }
    const G::WeaponRotator& Rotator() const {
        return *world.scene->Find("Head")->GetComponent<G::WeaponRotator>();
    }

    WeaponScene world;
    G::WeaponManager* manager = nullptr;
    int upgrades = 0;
    // A value of -1 means no upgrade has been announced yet, since no price is negative.
    float priceSeenByListeners = -1;
};

TEST(BuildUp, AFirstRunShowsTheFirstModelStillWithTheBaseHiddenUntilTheFirstBuildUp) {
    // Cash of 10 pays the first price of 0.5 and leaves the 9.5 checked at the end.
    TowerScene tower([](Engine::Store& s) { s.SetFloat("Cash", 10); });
    EXPECT_TRUE(tower.Shown(0));
    EXPECT_FALSE(tower.Shown(1));
    EXPECT_FALSE(tower.manager->IsTowerBaseVisible());
    EXPECT_FALSE(tower.Rotator().CanRotate());

    EXPECT_TRUE(tower.Request());
    EXPECT_FALSE(tower.Shown(0));
    EXPECT_TRUE(tower.Shown(1));
    EXPECT_TRUE(tower.manager->IsTowerBaseVisible());
    EXPECT_TRUE(tower.Rotator().CanRotate()) << "spins at once in the running scene";
    // The index counts models from 0 and the level counts from 1, so one build-up leaves them at 1
    // and 2.
    EXPECT_EQ(tower.Saved("WeaponIndex"), 1);
    EXPECT_EQ(tower.Saved("WeaponBuildUpLevel"), 2);
    EXPECT_FLOAT_EQ(tower.Cash(), 9.5f);
    EXPECT_EQ(tower.world.game.haptics.Played().size(), 1u);
}

TEST(BuildUp, EachPurchaseRaisesTheEventOnceBeforeThePriceRisesAndTheLedgerChargesThatPrice) {
    TowerScene tower([](Engine::Store& s) { s.SetFloat("Cash", 100); });
    ASSERT_TRUE(tower.Request());
    EXPECT_EQ(tower.upgrades, 1);
    // Listeners must still see 0.5 here, because the charge is made at the price of the purchase.
    // Had the price gone up first, the first build-up would be charged 25.
    EXPECT_FLOAT_EQ(tower.priceSeenByListeners, 0.5f);
    ASSERT_TRUE(tower.Request());
    EXPECT_EQ(tower.upgrades, 2);
    EXPECT_FLOAT_EQ(tower.priceSeenByListeners, 25);
    // Both purchases together take 0.5 + 25 from 100, which leaves 74.5.
    EXPECT_FLOAT_EQ(tower.Cash(), 74.5f);
    EXPECT_TRUE(tower.Shown(2));
    EXPECT_EQ(tower.Saved("WeaponBuildMaxedOut"), 1) << "three records max out at the second purchase";
}

TEST(BuildUp, WithoutEnoughCashNothingChangesButTheButtonRefreshes) {
    TowerScene tower;  // no cash at all
    // The call back is expected even though nothing is sold, so the button can show its true state
    // again.
    EXPECT_TRUE(tower.Request());
    EXPECT_EQ(tower.upgrades, 0);
    EXPECT_TRUE(tower.Shown(0));
    // The index was never written: a refused purchase leaves the saved game without the key.
    EXPECT_EQ(tower.Saved("WeaponIndex"), -100);
    EXPECT_FLOAT_EQ(tower.Cash(), 0);
}

TEST(BuildUp, ARequestPastTheLastModelDoesNothingAndDoesNotCallBack) {
    TowerScene tower([](Engine::Store& s) {
        s.SetFloat("Cash", 1000);
        // Index 2 with level 3 is the last of the three models, and cash of 1000 makes sure that
        // the refusal does not come from the price.
        s.SetInt("WeaponIndex", 2);
        s.SetInt("WeaponBuildUpLevel", 3);
        s.SetInt("TutorialStatus", 1);
    });
    EXPECT_TRUE(tower.Shown(2));
    EXPECT_TRUE(tower.manager->IsTowerBaseVisible());
    EXPECT_TRUE(tower.Rotator().CanRotate()) << "a later scene spins from the start";
    // Here the button gets no call back, unlike a request that fails for lack of cash.
    EXPECT_FALSE(tower.Request());
    EXPECT_EQ(tower.upgrades, 0);
    EXPECT_FLOAT_EQ(tower.Cash(), 1000);
}

// The value saved is what the store holds before the scene starts, and shown is the model expected
// after clamping to 0 to 2.
struct SavedIndexCase {
    const char* name;
    int saved;
    int shown;
};

class SavedIndex : public ::testing::TestWithParam<SavedIndexCase> {};

TEST_P(SavedIndex, ASavedIndexOutsideTheModelsIsClampedAndSaid) {
    const SavedIndexCase& c = GetParam();
    TowerScene tower([&](Engine::Store& s) { s.SetInt("WeaponIndex", c.saved); });
    EXPECT_EQ(tower.manager->CurrentIndex(), c.shown);
    EXPECT_TRUE(tower.Shown(c.shown));
    // The clamped index is also written back, so the next start finds a valid one and has nothing
    // to correct.
    EXPECT_EQ(tower.Saved("WeaponIndex"), c.shown);
    EXPECT_TRUE(tower.world.game.Logged("Saved WeaponIndex " + std::to_string(c.saved) +
                                        " is outside the 3 tower models; showing model " +
                                        std::to_string(c.shown)));
}

// One case lies on each side of the range: -2 is raised to 0 and 7 is lowered to 2.
INSTANTIATE_TEST_SUITE_P(OutOfRange, SavedIndex,
                         ::testing::Values(SavedIndexCase{"Negative", -2, 0},
                                           SavedIndexCase{"PastTheLast", 7, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildUp, TheHeadTurnsAboutItsAxisAtItsSpeedInGameTime) {
    // Level 2 is that of a tower already built up once, so the head turns without a purchase in
    // the test.
    TowerScene tower([](Engine::Store& s) { s.SetInt("WeaponBuildUpLevel", 2); });
    Engine::Transform& head = tower.world.scene->Find("Head")->GetTransform();
    tower.world.Configure(*head.GetSceneObject().GetComponent<G::WeaponRotator>(),
                          R"({"_rotationAxis": [0, 1, 0], "_rotationSpeed": 90})");
    tower.world.Run(0.5f);
    // Half a second at 90 degrees a second is 45 degrees about the y axis.
    EXPECT_NEAR(head.GetLocalEulerAngles().y, 45.0f, 1.0f);
}

TEST(BuildUp, ThePopGrowsEachNewPieceToTheFactorAndBack) {
    TowerScene tower([](Engine::Store& s) { s.SetFloat("Cash", 10); });
    ASSERT_TRUE(tower.Request());
    // The first build-up brings in model 1, so its gun is one of the new pieces that pop.
    Engine::Transform& gun = tower.world.scene->Find("Head/Gun1")->GetTransform();
    tower.world.Run(0.2f);
    // At 0.2 s the piece is near its peak of 1.2, with a tolerance for the frame that falls beside
    // it. By 0.45 s the pop is over, and the much tighter check wants the scale back at 1.
    EXPECT_NEAR(gun.GetLocalScale().x, 1.2f, 0.02f);
    tower.world.Run(0.25f);
    EXPECT_NEAR(gun.GetLocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace WeaponTests
