// The late game in steady play allocates nothing, whatever allocates: the scene, the physics and
// navigation libraries, the sounds and the store's commit of every frame.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"
#include "game/ammunition/Ammo.h"
#include "game/zombies/ZombieTally.h"
#include "tests/support/LateGame.h"

using TestSupport::Allocations;

TEST(LateGameSteadyPlay, FramesAllocateNothingOnceThePoolsHaveGrown) {
    Testing::LateGame game(1);
    // For the first game minutes the waves still reach new peaks of zombies, bullets and reward
    // labels alive at once, and the pools and the physics heap grow to them.
    for (int i = 0; i < 3 * 3600; ++i) game.Frame();
    const int killedBefore = _Game::Enemy::ZombieTally::killed;
    long long bullets = 0;
    const std::size_t before = Allocations();
    for (int i = 0; i < 1200; ++i) {
        game.Frame();
        bullets += _Game::Ammunition::Ammo::AliveCount();
    }
    const std::size_t allocations = Allocations() - before;
    EXPECT_GT(_Game::Enemy::ZombieTally::killed - killedBefore, 30) << "the trains and the lasers kill all along";
    EXPECT_GT(bullets / 1200, 20) << "the carriages' guns keep bullets in the air";
    EXPECT_EQ(allocations, 0u);
}
