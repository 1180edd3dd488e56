// Track following: where a distance puts a part under each end-of-path instruction, parts that
// keep their gap, and speed under the game's time scale.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/trains/TrainPart.h"
#include "game/trains/TrainTrackFollower.h"
#include "tests/game/trains/TrainScene.h"

namespace TrainTests {
namespace {

using _Game::Train::TrainTrackFollower;

// One row of the placement table: the instruction by its scene-file name, the distance handed to
// the follower and the x where the part must then stand. Between 0 and 100 the distance and x are
// the same number on this track.
struct PlacementCase {
    const char* instruction;
    float distance;
    float expectedX;  // on the straight track of length 100 along +x
};

class TrainTrackFollowerTest : public ::testing::TestWithParam<PlacementCase> {};

// The distance is kept as given and only the placement applies the instruction: a Loop part at 250
// stands at x 50 yet still reports 250.
TEST_P(TrainTrackFollowerTest, FrozenTimeStillPutsThePartOnItsPointOfThePath) {
    const PlacementCase& c = GetParam();
    TrainScene world;
    world.Build();
    world.Generator(TrainCategory::Small).SpawnPart(false);
    TrainTrackFollower& follower = *world.Holder(TrainCategory::Small).GetLastPart();
    world.Configure(follower, std::string(R"({"_endOfPathInstruction": ")") + c.instruction + R"("})");
    follower.SetDistanceTravelled(c.distance);

    // This has to follow Build, which starts the level and lets game time run. The two frames then
    // update the follower with no time passing.
    Engine::Time::SetTimeScale(0);
    world.Step(2);

    EXPECT_FLOAT_EQ(follower.GetDistanceTravelled(), c.distance) << "no time passed, no distance";
    const Engine::Vector3 position = follower.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, c.expectedX, 1e-3);
    EXPECT_NEAR(position.z, 0, 1e-4);
    const Engine::Vector3 forward = follower.GetTransform().Forward();
    // The absolute value accepts a part facing either way along x.
    EXPECT_NEAR(std::abs(forward.x), 1, 1e-3) << "faces along the track";
}

// Loop wraps by whole lengths, so -2.5 gives 97.5 and 250 gives 250 - 200 = 50. Reverse runs back
// from the end, so 150 gives 200 - 150 = 50. Stop clamps to the ends, 0 and 100.
INSTANTIATE_TEST_SUITE_P(Instructions, TrainTrackFollowerTest,
                         ::testing::Values(PlacementCase{"Loop", -2.5f, 97.5f},
                                           PlacementCase{"Loop", 250, 50}, PlacementCase{"Loop", 40, 40},
                                           PlacementCase{"Reverse", 150, 50}, PlacementCase{"Stop", 150, 100},
                                           PlacementCase{"Stop", -5, 0}));

TEST(TrainTrackFollowing, APausedPartStaysPutUntilItsTrackOrSomeoneElseMovesIt) {
    TrainScene world;
    world.Build();
    world.Generator(TrainCategory::Small).SpawnPart(false);
    TrainTrackFollower& follower = *world.Holder(TrainCategory::Small).GetLastPart();
    follower.SetDistanceTravelled(40);
    Engine::Time::SetTimeScale(0);
    world.Step();
    Engine::Transform& part = follower.GetTransform();
    // Taken after one frame, so the first placement is already counted and a later change of
    // version means another write to the transform.
    const uint32_t placed = part.GetVersion();
    world.Step(5);
    EXPECT_EQ(part.GetVersion(), placed) << "not moved while paused";

    // The distance is still 40 here, so a follower that compared distances alone would leave the
    // part at y 50.
    part.SetPosition({0, 50, 0});
    world.Step();
    EXPECT_NEAR(part.GetPosition().x, 40, 1e-3) << "put back on its track";
    EXPECT_NEAR(part.GetPosition().y, 0, 1e-3);

    world.Track(TrainCategory::Small).GetTransform().Translate({0, 0, 7}, Engine::Space::World);
    world.Step();
    EXPECT_NEAR(part.GetPosition().z, 7, 1e-3) << "follows its moved track";
}

TEST(TrainTrackFollowing, PartsAddedAGapApartStayThatFarApartWhileTheyRun) {
    TrainScene world;
    world.Build();
    world.Fill(TrainCategory::Small, 3);
    const _Game::Train::TrainPartHolder& train = world.Holder(TrainCategory::Small);
    // Sets the parts at 10, 7.5 and 5. In two seconds the first reaches only 20, so none passes
    // the end of the track and the gap can be read straight from x.
    for (int i = 0; i < 3; ++i) train.GetPart(i)->GetFollower()->SetDistanceTravelled(10 - 2.5f * i);

    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        for (int i = 1; i < 3; ++i) {
            const float ahead = train.GetPart(i - 1)->GetTransform().GetPosition().x;
            const float behind = train.GetPart(i)->GetTransform().GetPosition().x;
            ASSERT_NEAR(ahead - behind, 2.5f, 1e-3) << "frame " << frame << ", part " << i;
        }
    }
    EXPECT_NEAR(world.Distances(TrainCategory::Small)[0], 10 + 5 * 2.0f, 1e-3) << "speed 5 for 2 s";
}

TEST(TrainTrackFollowing, AFasterGameMovesEveryTrainFasterInProportion) {
    TrainScene world;
    world.Build();
    world.Fill(TrainCategory::Small, 2);
    // Set after Build for the same reason as a freeze. Sixty frames then count as two game
    // seconds, and speed 5 takes the first part from 0 to 10.
    Engine::Time::SetTimeScale(2);
    world.Step(60);  // one second of real time
    EXPECT_NEAR(world.Distances(TrainCategory::Small)[0], 10, 1e-3);
}

}  // namespace
}  // namespace TrainTests
