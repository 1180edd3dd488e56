// Spawning by build-up level: the wave interval, the spawn points and wave sizes unlocked, the
// large zombies that join a wave, the pre-placed zombies, and when a build-up takes effect.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/core/Random.h"
#include "game/zombies/ZombiePresetManager.h"
#include "game/zombies/ZombieSpawnerManager.h"
#include "tests/game/zombies/ZombieWorld.h"

namespace ZombieTests {
namespace {

using _Game::Enemy::ZombieSpawner;
using _Game::Enemy::ZombieTally;
using _Game::Managers::ZombieSpawnerManager;

/// A spawner manager over three spawn points unlocked at levels 1, 2 and 3; each point's waves
/// are `records` (JSON list of SpawnerRecord).
std::string Spawners(const std::string& records) {
    // The three points stand at x = -4, 0 and 4 and start inactive, so a test that finds one
    // active knows the manager woke it.
    std::string points;
    for (int i = 0; i < 3; ++i) {
        if (i) points += ",";
        points += R"({"name": "Spawn)" + std::to_string(i) + R"(", "active": false, "position": [)" +
                  std::to_string(i * 4 - 4) +
                  R"(, 0, 10], "components": [{"type": "ZombieSpawner", "_spawnerRecords": )" + records +
                  "}]}";
    }
    // The manager looks its points up by path, so these paths must stay in step with the names
    // Spawn0 to Spawn2 built above.
    return R"({"name": "ZombieSpawnerManager", "components": [{"type": "ZombieSpawnerManager", "_targetPoint": "Target",
        "_zombieSpawnerRecords": [{"spawner": "Points/Spawn0", "unlockLevel": 1}, {"spawner": "Points/Spawn1", "unlockLevel": 2},
                                  {"spawner": "Points/Spawn2", "unlockLevel": 3}]}]},
      {"name": "Points", "children": [)" +
           points + "]}";
}

// A large bound of 0 draws no large zombies, so each wave is a single ordinary one.
const char* kOneZombie = R"([{"spawnAmount": 1, "largeZombieAmount": 0, "unlockLevel": 1}])";

struct IntervalCase {
    const char* name;
    int level;
    float interval;
    int unlockedPoints;
};

class WaveInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(WaveInterval, WavesLeaveOnTheLevelsIntervalFromTheUnlockedPointsOnly) {
    const IntervalCase& c = GetParam();
    // The JSON brings its own manager, so the common roots must leave theirs out; otherwise two
    // managers would share the scene.
    ZombieWorld world(Spawners(kOneZombie), {.buildUpLevel = c.level, .spawnerManager = false});
    auto& manager = *ZombieSpawnerManager::Instance();
    EXPECT_FLOAT_EQ(manager.CurrentInterval(), c.interval);
    EXPECT_EQ(manager.ActiveSpawnerAmount(), c.unlockedPoints);
    // Points unlock in index order, so at level 2 points 0 and 1 must be on and point 2 off.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(world.Find("Points/Spawn" + std::to_string(i)).IsActiveSelf(), i < c.unlockedPoints) << i;

    // The first wave leaves once its point has started; then one every interval, give or take
    // the frames a countdown in whole frames adds.
    const int first = ZombieTally::waves;
    // The tally is reset before the scene loads and the world's constructor steps two frames,
    // enough for the first wave to leave. The count is one even with three points unlocked: a
    // release sends one wave, not one per point.
    EXPECT_EQ(first, 1);
    // For a 3 s interval this is 11.8 s: the waves due near 3, 6 and 9 s have left, the one due at
    // 12 s has not. Stopping 0.2 s short leaves room for whole-frame rounding.
    world.StepSeconds(c.interval * 4 - 0.2f);
    EXPECT_EQ(ZombieTally::waves - first, 3);
    // Ends 0.2 s past the fourth due time, still far from a fifth.
    world.StepSeconds(0.4f);
    EXPECT_EQ(ZombieTally::waves - first, 4);
}

// Level 5 lies above the last unlock level, 3, and shows that the interval and the points hold
// there.
INSTANTIATE_TEST_SUITE_P(Levels, WaveInterval,
                         ::testing::Values(IntervalCase{"Level1", 1, 3.0f, 1},
                                           IntervalCase{"Level2", 2, 1.5f, 2},
                                           IntervalCase{"Level5", 5, 1.5f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveSize, IsDrawnEvenlyFromTheUnlockedRecordsAndTheLastUnlockedSetsTheLargeBound) {
    // At level 2 the first two records are unlocked. The third is the decoy: a size of 9 or a
    // bound of 3 would show that a locked record was used.
    ZombieWorld world(Spawners(R"([{"spawnAmount": 2, "largeZombieAmount": 0, "unlockLevel": 1},
                                   {"spawnAmount": 5, "largeZombieAmount": 2, "unlockLevel": 2},
                                   {"spawnAmount": 9, "largeZombieAmount": 3, "unlockLevel": 3}])"),
                      {.buildUpLevel = 2, .spawnerManager = false});
    auto& spawner = world.Get<ZombieSpawner>("Points/Spawn0");
    EXPECT_EQ(spawner.SpawnAmounts(), (std::vector<int>{2, 5}));
    EXPECT_EQ(spawner.LargeZombieToSpawn(), 2);
    std::multiset<int> sizes;
    // A fixed seed makes the 200 draws repeatable, so the count limits below cannot fail by chance
    // from run to run.
    Engine::Random::Seed(7);
    for (int wave = 0; wave < 200; ++wave) {
        const int before = ZombieTally::spawned;
        // Spawning directly, with no frames stepped in between, keeps the manager's timed waves
        // out of the tally.
        spawner.Spawn();
        // The bound of 2 is itself excluded, so the large draw can only give 1. A tally that grows
        // by 6 therefore means a size of 5.
        sizes.insert(ZombieTally::spawned - before - 1);  // one large zombie joins every wave
    }
    EXPECT_EQ(sizes.count(2) + sizes.count(5), 200u) << "only unlocked sizes";
    // An even draw gives about 100 of each size; 70 leaves room for the spread but fails a draw
    // that clearly favours one record.
    EXPECT_GT(sizes.count(2), 70u);
    EXPECT_GT(sizes.count(5), 70u);
}

struct LargeCase {
    const char* name;
    int bound;
    std::set<int> perWave;
};

class LargeZombies : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeZombies, TheBoundIsExcludedFromTheDraw) {
    const LargeCase& c = GetParam();
    // The level defaults to 1, which unlocks this only record, and its single ordinary zombie
    // keeps the arithmetic below simple.
    ZombieWorld world(Spawners(R"([{"spawnAmount": 1, "largeZombieAmount": )" + std::to_string(c.bound) +
                               R"(, "unlockLevel": 1}])"),
                      {.spawnerManager = false});
    auto& spawner = world.Get<ZombieSpawner>("Points/Spawn0");
    // Comparing sets checks both directions: each expected number must turn up at least once in 60
    // waves, and no other number may.
    std::set<int> seen;
    for (int wave = 0; wave < 60; ++wave) {
        const int before = ZombieTally::spawned;
        spawner.Spawn();
        // Takes off the one ordinary zombie: with a bound of 3 the tally grows by 2 or 3, which
        // leaves 1 or 2 large ones.
        seen.insert(ZombieTally::spawned - before - 1);
    }
    EXPECT_EQ(seen, c.perWave);
}

// The draw starts at 1, so bounds 1 and 2 both give one large zombie; only a bound of 0 gives
// none.
INSTANTIATE_TEST_SUITE_P(Bounds, LargeZombies,
                         ::testing::Values(LargeCase{"None", 0, {0}}, LargeCase{"One", 1, {1}},
                                           LargeCase{"Two", 2, {1}}, LargeCase{"Three", 3, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wave, ZombiesLeaveFromTheirPointInTheirSizeAndColourAndWalkToTheTarget) {
    // A large bound of 1 gives exactly one large zombie, so the wave that leaves while the world
    // is being built has a fixed size of three.
    ZombieWorld world(Spawners(R"([{"spawnAmount": 2, "largeZombieAmount": 1, "unlockLevel": 1}])"),
                      {.spawnerManager = false});
    // The search gathers active objects only, so zombies idle in the pool, which starts with four,
    // are not counted.
    std::vector<_Game::Enemy::Zombie*> zombies;
    for (const auto& scene : world.game.runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(zombies);
    ASSERT_EQ(zombies.size(), 3u) << "two ordinary and one large";
    int large = 0;
    for (auto* zombie : zombies) {
        const float scale = zombie->GetTransform().GetLocalScale().x;
        const auto* skin = zombie->GetSceneObject()
                               .FindByPath("Model/Head/Skull")
                               ->GetComponent<_Tools::Helpers::MaterialPropertyOverride>();
        // 1.5 has an exact float value, so plain equality can tell the sizes apart; 1.3 has none
        // and is compared with a tolerance below.
        if (scale == 1.5f) {
            ++large;
            EXPECT_EQ(skin->GetColorValue("_Color", 0), (Engine::Color{0, 1, 0, 1}));
        } else {
            EXPECT_FLOAT_EQ(scale, 1.3f);
            EXPECT_EQ(skin->GetColorValue("_Color", 0),
                      (Engine::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
        }
        // Only the constructor's two frames have passed, so each zombie is still within a step or
        // so of its point at z = 10.
        EXPECT_NEAR(zombie->GetTransform().GetPosition().z, 10, 0.3f);
    }
    EXPECT_EQ(large, 1);
    // A wave is mixed: each of its zombies wears an outfit of its own, both legs alike.
    std::set<std::tuple<float, float, float>> shirts;
    for (auto* zombie : zombies) {
        auto clothes = [&](const char* part) {
            return zombie->GetSceneObject()
                .FindByPath(part)
                ->GetComponent<_Tools::Helpers::MaterialPropertyOverride>()
                ->GetColorValue("_Color", 0);
        };
        EXPECT_EQ(clothes("Model/LegL/Shin"), clothes("Model/LegR/Shin"));
        const Engine::Color shirt = clothes("Model/Torso");
        shirts.insert({shirt.r, shirt.g, shirt.b});
    }
    EXPECT_EQ(shirts.size(), 3u);
    // The target lies at z = -15. Getting from 10 to below 6 takes more than 4 units in 2 s, and
    // both sizes must manage it.
    world.StepSeconds(2.0f);
    for (auto* zombie : zombies)
        EXPECT_LT(zombie->GetTransform().GetPosition().z, 6) << "walking to the target";
}

TEST(BuildUp, TheFirstPurchaseUnlocksNothingUntilTheNextOne) {
    // The spawner manager learns of a purchase through the weapon manager's event, so this world
    // needs one.
    ZombieWorld world(Spawners(kOneZombie),
                      {.buildUpLevel = 1, .weaponManager = true, .spawnerManager = false});
    auto& manager = *ZombieSpawnerManager::Instance();
    auto& weapons = *_Game::Gun::WeaponManager::Instance();
    // The build-up raises its done event before it saves the level it bought.
    weapons.OnWeaponUpgrade.Raise();
    // Saving after the raise copies the order of a real purchase. The manager reads the level
    // during the event and still finds 1, so the 2 stored here changes nothing yet.
    world.game.store->SetInt("WeaponBuildUpLevel", 2);
    EXPECT_FLOAT_EQ(manager.CurrentInterval(), 3.0f);
    EXPECT_EQ(manager.ActiveSpawnerAmount(), 1);
    EXPECT_FALSE(world.Find("Points/Spawn1").IsActiveSelf());

    weapons.OnWeaponUpgrade.Raise();
    // The second raise found the 2 saved earlier, so the manager runs at level 2 with two points
    // although the store now says 3.
    world.game.store->SetInt("WeaponBuildUpLevel", 3);
    EXPECT_FLOAT_EQ(manager.CurrentInterval(), 1.5f);
    EXPECT_EQ(manager.ActiveSpawnerAmount(), 2);
    EXPECT_TRUE(world.Find("Points/Spawn1").IsActiveSelf());
}

struct PresetCase {
    const char* name;
    int level;
    int woken;
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(Presets, MatchTheLevelExactlyElseTheDesignersAmountWakes) {
    const PresetCase& c = GetParam();
    std::string presets;
    // The presets start inactive, so those found active at the end are the ones the manager woke.
    for (int i = 0; i < 6; ++i)
        presets += std::string(i ? "," : "") + R"({"prefab": "prefabs/zombies/Zombie.json", "name": "P)" +
                   std::to_string(i) + R"(", "active": false, "position": [)" + std::to_string(i * 2) +
                   ", 0, 8]}";
    // Records exist for levels 1 and 3 only, and the fallback of 2 differs from both amounts, so
    // the count tells which rule was used.
    ZombieWorld world(R"({"name": "Presets", "children": [)" + presets + R"(]},
        {"name": "ZombiePresetManager", "components": [{"type": "ZombiePresetManager",
          "_zombiePresets": ["Presets/P0", "Presets/P1", "Presets/P2", "Presets/P3", "Presets/P4", "Presets/P5"],
          "_zombiePresetRecords": [{"amountToSpawn": 4, "unlockLevel": 1}, {"amountToSpawn": 9, "unlockLevel": 3}],
          "_amountToSpawn": 2}]})",
                      {.buildUpLevel = c.level});
    int awake = 0;
    for (int i = 0; i < 6; ++i) awake += world.Find("Presets/P" + std::to_string(i)).IsActiveSelf();
    EXPECT_EQ(awake, c.woken);
}

// Level 2 gets the fallback of 2, not the 4 of the record below it. Level 3 asks for 9 and is
// capped at the six presets there are.
INSTANTIATE_TEST_SUITE_P(Levels, Presets,
                         ::testing::Values(PresetCase{"Level1MatchesItsRecord", 1, 4},
                                           PresetCase{"Level2MatchesNothing", 2, 2},
                                           PresetCase{"Level3AsksForMoreThanThereAre", 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZombieTests
