// Waves and deaths in steady play allocate nothing: zombies come from their pool and go back to
// it, labels and effects likewise, and the routines and tweens of a death use pooled frames.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"
#include "tests/game/zombies/ZombieWorld.h"

using TestSupport::g_allocations;

namespace {

using _Game::Enemy::ZombieTally;

// Two spawn points release a wave of three every 1.5 s; the zombies walk six units into a saw
// fence (a splat), a water fence (a splash) or a spike fence (thrown), by the point they leave.
const char* kScene = R"(
  {"name": "ZombieSpawnerManager", "components": [{"type": "ZombieSpawnerManager", "_targetPoint": "Target",
    "_initialInterval": 1.5, "_zombieSpawnerRecords": [{"spawner": "Points/A"}, {"spawner": "Points/B"}, {"spawner": "Points/C"}]}]},
  {"name": "Points", "children": [
    {"name": "A", "active": false, "position": [-6, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "ZombieSpawner",
      "_spawnerRecords": [{"spawnAmount": 2, "largeZombieAmount": 2}]}]},
    {"name": "B", "active": false, "position": [0, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "ZombieSpawner",
      "_spawnerRecords": [{"spawnAmount": 2, "largeZombieAmount": 2}]}]},
    {"name": "C", "active": false, "position": [6, 0, 0], "rotation": [0, 180, 0], "components": [{"type": "ZombieSpawner",
      "_spawnerRecords": [{"spawnAmount": 2, "largeZombieAmount": 2}]}]}]},
  {"name": "Saw", "position": [-6, 0, -6], "components": [{"type": "Collider", "_size": [6, 2, 1], "_center": [0, 1, 0], "_isTrigger": true},
    {"type": "Fence", "_fenceCategory": "Saw"}]},
  {"name": "Water", "position": [0, 0, -6], "components": [{"type": "Collider", "_size": [6, 2, 1], "_center": [0, 1, 0], "_isTrigger": true},
    {"type": "Fence", "_fenceCategory": "Water"}]},
  {"name": "Spike", "position": [6, 0, -6], "components": [{"type": "Collider", "_size": [6, 2, 1], "_center": [0, 1, 0], "_isTrigger": true},
    {"type": "Fence", "_fenceCategory": "Spike"}]})";

TEST(ZombieSteadyPlay, WavesAndDeathsAllocateNothingOnceThePoolsHaveGrown) {
    ZombieTests::ZombieWorld world(kScene, {.buildUpLevel = 2, .spawnerManager = false});
    world.StepSeconds(60);  // the pools grow to their working size
    const int wavesBefore = ZombieTally::waves;
    const int killedBefore = ZombieTally::killed;
    g_allocations = 0;
    world.StepSeconds(30);
    const std::size_t allocations = g_allocations;
    EXPECT_GT(ZombieTally::waves - wavesBefore, 15);
    EXPECT_GT(ZombieTally::killed - killedBefore, 40) << "every zombie walks into a fence";
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
