// The path follower: idle until the level starts, speeds up from rest, stops for good at the
// path's end, resumes where it was stopped and picks up an edited path where it stands.
#include <gtest/gtest.h>

#include "game/controllers/PathFollower.h"
#include "tests/game/controllers/ControllerScene.h"

namespace ControllerTests {
namespace {

using _Game::Controllers::PathFollower;
using Engine::Vector3;

class PathFollowing : public ::testing::Test {
protected:
    PathFollower& Follower() const { return world.Get<PathFollower>("Follower"); }
    Vector3 At() const { return world.Find("Follower").GetTransform().GetPosition(); }

    ControllerScene world;
};

TEST_F(PathFollowing, RampsUpToItsTopSpeedInASecondAndStopsForGoodAtTheEnd) {
    world.Load("", kPathFollowerScene);
    world.Step(10);
    EXPECT_EQ(At(), Vector3(0.0f)) << "idle until the level starts";
    _Game::Managers::GameManager::Instance()->LevelStart();
    world.Step(30);
    EXPECT_NEAR(Follower().GetCurrentSpeed(), 2.5f, 1e-3f) << "5 units per second per second";
    world.Step(30);
    EXPECT_NEAR(Follower().GetCurrentSpeed(), 5.0f, 1e-4f);
    // 1 + 2 + ... + 60 sixtieths of 5/60 per frame: what the ramp covered.
    EXPECT_NEAR(Follower().GetDistanceTravelled(), 5.0f / 3600 * (60 * 61 / 2), 1e-3f);
    EXPECT_NEAR(At().x, Follower().GetDistanceTravelled(), 1e-2f) << "on the straight path";
    EXPECT_FALSE(Follower().HasReachedEnd());

    world.Step(120);  // far more than the 10-unit path needs
    EXPECT_TRUE(Follower().HasReachedEnd());
    EXPECT_NEAR(At().x, 10.0f, 1e-3f) << "the stop instruction holds it on the last point";
    const float distance = Follower().GetDistanceTravelled();
    world.Step(30);
    EXPECT_EQ(Follower().GetDistanceTravelled(), distance) << "the end is final";
}

TEST_F(PathFollowing, StoppingKeepsSpeedAndDistanceSoFollowingResumes) {
    world.Start(kPathFollowerScene);
    world.Step(20);
    Follower().StopFollowing();
    const float speed = Follower().GetCurrentSpeed(), distance = Follower().GetDistanceTravelled();
    world.Step(20);
    EXPECT_EQ(Follower().GetCurrentSpeed(), speed);
    EXPECT_EQ(Follower().GetDistanceTravelled(), distance);
    Follower().StartFollowing();
    world.Step();
    EXPECT_NEAR(Follower().GetDistanceTravelled(), distance + (speed + 5.0f / 60) / 60, 1e-5f)
        << "from where it was";
}

TEST_F(PathFollowing, AnEditedPathIsPickedUpFromWhereTheObjectStands) {
    world.Start(kPathFollowerScene);
    world.Step(45);
    const float x = At().x;
    // The path now starts three units further back: the object stands three units further along.
    const Vector3 anchors[] = {{-3, 0, 0}, {10, 0, 0}};
    world.Get<Engine::Path>("Track").SetAnchors(anchors);
    EXPECT_NEAR(Follower().GetDistanceTravelled(), x + 3, 1e-2f);
    world.Step();
    EXPECT_GT(At().x, x) << "and it carries on from there";
    EXPECT_LT(At().x, x + 0.2f);
}

TEST_F(PathFollowing, WithoutAPathItIsReportedAndSwitchingOnMovesNothing) {
    world.Start(kPathFollowerWithoutPathScene);
    EXPECT_TRUE(world.game.Logged("No reference of Path found in Follower!"));
    world.Step(30);
    EXPECT_EQ(At(), Vector3(0.0f));
    EXPECT_EQ(Follower().GetDistanceTravelled(), 0.0f);
}

}  // namespace
}  // namespace ControllerTests
