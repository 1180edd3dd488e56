// Fences: how each kind kills a zombie that walks in, the models shown in purchase order, the
// ledger charged before the price rises, and a saved model index outside the models.
#include <gtest/gtest.h>

#include <string>

#include "engine/effects/ParticleSystem.h"
#include "game/defences/Fence.h"
#include "game/defences/FenceManager.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/effects/EffectPools.h"
#include "game/ui/UpgradeFence.h"
#include "tests/game/zombies/ZombieWorld.h"
#include "tests/support/FieldPoke.h"

namespace ZombieTests {
namespace {

using _Game::Enemy::KillSource;
using _Game::Enemy::ZombieTally;
using _Game::Managers::FenceManager;

// What is expected of one category. The test looks at thrown first and then at sinks; with both
// false the zombie must stay where it died. rises is read only for a thrown one.
struct KindCase {
    const char* name;
    const char* category;
    bool thrown;
    bool sinks;
    bool rises;  // thrown upward as well as back
    int splats;
    int splashes;
};

class FenceKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FenceKinds, AZombieWalkingInDiesInTheFencesWayAndPaysItsReward) {
    const KindCase& c = GetParam();
    // The trigger box spans z from -3.5 to -2.5 and the zombie starts at z 0, so it walks toward
    // negative z and a throw back shows as a growing z.
    ZombieWorld world(std::string(R"({"name": "Fence", "position": [0, 0, -3], "components": [
        {"type": "Collider", "_size": [6, 2, 1], "_center": [0, 1, 0], "_isTrigger": true},
        {"type": "Fence", "_fenceCategory": ")") +
                      c.category + R"("}]})");
    ZombieParts z(world.Spawn({0, 0, 0}));
    float z0 = 0;
    // Stops on the frame of the kill, which leaves z0 at the place of death. The limit of 120
    // frames makes a zombie that never arrives fail the assertion below instead of looping
    // forever.
    for (int frame = 0; frame < 120 && ZombieTally::killed == 0; ++frame) {
        world.Step();
        z0 = z.zombie.GetTransform().GetPosition().z;
    }
    // Fatal, because z0 and the checks that follow mean nothing without a death.
    ASSERT_EQ(ZombieTally::killed, 1) << "it walked into the fence";
    EXPECT_EQ(ZombieTally::killedBy[static_cast<std::size_t>(KillSource::Fence)], 1);
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), 0.1f) << "the default reward";
    // Counted right after the kill, before time passes for the effects.
    EXPECT_EQ(world.CountActive<_Game::Effects::SplatEffect>(), c.splats);
    EXPECT_EQ(world.CountActive<_Game::Effects::WaterSplash>(), c.splashes);

    // The height is taken before the next 0.2 seconds, so that the rise or fall measured is the
    // death's own movement.
    const float y0 = z.zombie.GetTransform().GetPosition().y;
    world.StepSeconds(0.2f);
    const Engine::Vector3 p = z.zombie.GetTransform().GetPosition();
    if (c.thrown) {
        EXPECT_GT(p.z, z0 + 0.05f) << "thrown back, away from where it walked";
        // Compares two truths, so it fails both when Spike does not lift the zombie and when
        // Speaker does.
        EXPECT_EQ(p.y > y0 + 0.05f, c.rises);
    } else if (c.sinks) {
        EXPECT_LT(p.y, y0 - 0.05f);
    } else {
        EXPECT_NEAR(p.z, z0, 0.05f) << "it collapses where it stands";
    }

    // The body may still be in the trigger during this second, so a fence that reacted to it again
    // would raise the tally to 2.
    world.StepSeconds(1.0f);
    EXPECT_EQ(ZombieTally::killed, 1) << "a dying zombie never dies at a fence again";
}

INSTANTIATE_TEST_SUITE_P(Categories, FenceKinds,
                         ::testing::Values(KindCase{"Spike", "Spike", true, false, true, 0, 0},
                                           KindCase{"Water", "Water", false, true, false, 0, 1},
                                           KindCase{"Saw", "Saw", false, false, false, 1, 0},
                                           KindCase{"Speaker", "Speaker", true, false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fence has no collider here, so the test calls OnTriggerEnter itself, once the category has
// been overwritten with a number that matches no kind.
TEST(FenceKinds, AnUndefinedCategoryKillsNothingAndSaysSo) {
    ZombieWorld world(R"({"name": "Fence", "components": [{"type": "Fence"}]})");
    ZombieParts z(world.Spawn({0, 0, 0}));
    world.Step();
    auto& fence = world.Get<_Game::Fence>("Fence");
    Testing::FieldPoke::Set(fence, "_fenceCategory", 7);
    fence.OnTriggerEnter(z.collider);
    EXPECT_TRUE(world.game.Logged("Fence category undefined"));
    EXPECT_EQ(ZombieTally::killed, 0);
    // The tag shows that the zombie was left as it was, not merely left out of the tally.
    EXPECT_TRUE(z.object.CompareTag("Zombie"));
}

/// Four fence models and a poof, the fence price list and the ledger.
const char* kFences = R"({"name": "Defences", "children": [
    {"name": "FenceManager", "components": [{"type": "FenceManager",
      "_fences": ["Defences/Models/A", "Defences/Models/B", "Defences/Models/C", "Defences/Models/D"],
      "_poofEffects": ["Defences/Poof"]}]},
    {"name": "Models", "children": [{"name": "A", "active": false}, {"name": "B", "active": false},
                                    {"name": "C", "active": false}, {"name": "D", "active": false}]},
    {"name": "Poof", "components": [{"type": "ParticleSystem", "_playOnAwake": false}]}]})";

// In the order of _fences in kFences, so a position here is also the fence index.
const char* kModels[] = {"A", "B", "C", "D"};

// Gives the index of the active model, or -1 when none is. With several active it records a
// failure and gives the last one. It reads each model's own flag, not its parents'.
int Shown(const ZombieWorld& world) {
    int shown = -1;
    for (int i = 0; i < 4; ++i)
        if (world.Find(std::string("Defences/Models/") + kModels[i]).IsActiveSelf()) {
            EXPECT_EQ(shown, -1) << "one model at a time";
            shown = i;
        }
    return shown;
}

// Presses the upgrade button once and gives the number of refreshes: 1 when the request was
// answered, whether bought or refused, and 0 when it was ignored. The callback holds a reference
// to a local, so it must run before Raise returns.
int Request() {
    int refreshed = 0;
    _Game::UI::Upgrade::UpgradeFence::OnFenceUpgrade.Raise(
        Engine::Action::FromCallable([&refreshed] { ++refreshed; }));
    return refreshed;
}

TEST(FenceUpgrade, EachPurchaseShowsTheNextModelChargedAtThePriceItWasFoundAffordableAt) {
    ZombieWorld world(kFences);
    EXPECT_EQ(Shown(world), 0) << "a first run shows the first model once the game has loaded";
    EXPECT_EQ(FenceManager::Instance()->FenceIndex(), 0);
    world.game.store->SetFloat("Cash", 100000);
    // The inventory caches across the process, so the cash just written to the store counts only
    // after the cache is cleared.
    _Game::Persistent::Inventory::ClearInventory();
    auto& prices = *_Game::Managers::FenceUpgradeManager::Instance();

    for (int purchase = 1; purchase <= 3; ++purchase) {
        // Cash and price are both read before the request, since the price has moved on
        // afterwards. Charging the new price would break the equality below.
        const float cash = world.game.store->GetFloat("Cash", 0);
        const float price = prices.CurrentPrice();
        EXPECT_EQ(Request(), 1);
        EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), cash - price) << "purchase " << purchase;
        EXPECT_GT(prices.CurrentPrice(), price) << "the price rises after the charge";
        EXPECT_EQ(Shown(world), purchase);
        EXPECT_EQ(world.game.store->GetInt("FenceIndex", -1), purchase);
        // The third purchase shows index 3, the last of the four models, and that is when the flag
        // is set.
        EXPECT_EQ(world.game.store->GetInt("FenceMaxedOut", 0), purchase == 3 ? 1 : 0);
        EXPECT_TRUE(world.Get<Engine::ParticleSystem>("Defences/Poof").IsPlaying()) << "the poof";
    }
    const float cash = world.game.store->GetFloat("Cash", 0);
    // Unlike a refusal for lack of cash, which refreshes once, a request past the last model gives
    // no refresh at all.
    EXPECT_EQ(Request(), 0) << "no next model: nothing happens, no refresh";
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), cash);
    EXPECT_EQ(Shown(world), 3);
}

TEST(FenceUpgrade, TheFirstFenceCostsTwentyFiveNotTheNextPrice) {
    ZombieWorld world(kFences);
    world.game.store->SetFloat("Cash", 100);
    _Game::Persistent::Inventory::ClearInventory();
    // Pins the price before the purchase, so the 75 left from 100 can only mean that 25 was
    // charged.
    ASSERT_FLOAT_EQ(_Game::Managers::FenceUpgradeManager::Instance()->CurrentPrice(), 25);
    Request();
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), 75);
}

TEST(FenceUpgrade, WithoutEnoughCashNothingChangesButTheButtonRefreshes) {
    ZombieWorld world(kFences);
    EXPECT_EQ(Request(), 1);
    EXPECT_EQ(Shown(world), 0);
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), 0);
    // The default of -1 coming back shows that the key was never written: showing the first model
    // on a fresh run does not save its index.
    EXPECT_EQ(world.game.store->GetInt("FenceIndex", -1), -1);
}

struct SavedIndexCase {
    const char* name;
    int saved;
    int shown;
    // Also tells whether the store must have been rewritten with the corrected index.
    bool warned;
};

class SavedFenceIndex : public ::testing::TestWithParam<SavedIndexCase> {};

TEST_P(SavedFenceIndex, IsBroughtIntoRangeOnLoadAndSaidSo) {
    const SavedIndexCase& c = GetParam();
    // The index is in the store before the scene loads, because it is brought into range during
    // loading.
    ZombieWorld world(kFences, {.stored = {{"FenceIndex", c.saved}}});
    EXPECT_EQ(Shown(world), c.shown);
    EXPECT_EQ(FenceManager::Instance()->FenceIndex(), c.shown);
    bool warned = false;
    // Other log lines do not matter; one warning that names the key is enough.
    for (const Testing::LogLine& line : world.game.lines)
        warned |=
            line.level == Engine::LogLevel::Warning && line.text.find("FenceIndex") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
    // A corrected index is saved as well as used: -3 is stored as 0 and 9 as 3, the last of four
    // models. An index in range stays as it was.
    EXPECT_EQ(world.game.store->GetInt("FenceIndex", -1), c.warned ? c.shown : c.saved);
}

INSTANTIATE_TEST_SUITE_P(Indices, SavedFenceIndex,
                         ::testing::Values(SavedIndexCase{"InRange", 2, 2, false},
                                           SavedIndexCase{"Negative", -3, 0, true},
                                           SavedIndexCase{"PastTheLast", 9, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZombieTests
