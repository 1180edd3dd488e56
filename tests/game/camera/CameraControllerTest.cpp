// Stage framing: each stage frames more tracks from farther back, the camera starts at the saved
// stage without moving, glides to the next stage in half a second per track bought, and never
// indexes past its list.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "game/camera/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/trains/TrackManager.h"
#include "tests/game/camera/CameraScene.h"

namespace CameraTests {
namespace {

using _Game::Managers::GameManager;
using _Game::Managers::TrackManager;
using _Game::Player::CameraController;
using Engine::Vector3;

void ExpectAt(const Engine::Transform& camera, const Vector3& at, const char* what) {
    const Vector3 p = camera.GetPosition();
    EXPECT_NEAR(p.x, at.x, 1e-4f) << what;
    EXPECT_NEAR(p.y, at.y, 1e-4f) << what;
    EXPECT_NEAR(p.z, at.z, 1e-4f) << what;
}

class StagedCamera : public ::testing::Test {
protected:
    void Start(std::optional<int> savedIndex = std::nullopt) {
        if (savedIndex) world.game.store->SetInt("CameraZoomIndex", *savedIndex);
        world.game.store->SetInt("TutorialStatus", 1);
        world.Load();
        world.Step();
        GameManager::Instance()->LevelStart();
    }
    static void TrackBought() { TrackManager::Instance()->OnTrackAdded.Raise(); }
    int Saved() const { return world.game.store->GetInt("CameraZoomIndex", -1); }
    /// Where the controller frames stage `stage` on the fixture's screen.
    Vector3 Stage(int stage) const {
        return world.Get<CameraController>("Main Camera").GetStagePositions().at(static_cast<std::size_t>(stage));
    }

    CameraScene world;
};

TEST_F(StagedCamera, EachTrackBoughtMovesTheCameraToTheNextStageInHalfASecond) {
    Start();
    for (int stage = 1; stage <= 3; ++stage)
        EXPECT_GT(Stage(stage).y, Stage(stage - 1).y + 1.0f) << "stage " << stage << " backs off to frame one more track";
    ExpectAt(world.Camera(), Stage(0), "a fresh save starts at the first stage");
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        TrackBought();
        EXPECT_EQ(Saved(), stage) << "saved as soon as the stage changes";
        world.Step(15);  // a quarter of a second: on the way, strictly between the stages
        const float y = world.Camera().GetPosition().y;
        EXPECT_GT(y, Stage(stage - 1).y + 0.5f);
        EXPECT_LT(y, Stage(stage).y - 0.5f);
        world.Step(15);
        ExpectAt(world.Camera(), Stage(stage), "there after half a second");
    }
    TrackBought();  // no stage beyond the last
    world.Step(30);
    ExpectAt(world.Camera(), Stage(3), "a track beyond the list leaves the camera");
    EXPECT_EQ(Saved(), 3);
    EXPECT_EQ(world.Get<CameraController>("Main Camera").GetIndex(), 3);
}

struct LoadCase {
    const char* name;
    int saved;
    int stage;
    bool warned;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class CameraLoad : public StagedCamera, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CameraLoad, StartsAtTheSavedStageWithoutMovingAndClampsAnIndexOutsideTheList) {
    Start(GetParam().saved);
    ExpectAt(world.Camera(), Stage(GetParam().stage), "placed on the first frame");
    world.Step(60);
    ExpectAt(world.Camera(), Stage(GetParam().stage), "and no move follows");
    EXPECT_EQ(world.Get<CameraController>("Main Camera").GetIndex(), GetParam().stage);
    EXPECT_EQ(Saved(), GetParam().saved) << "the store is rewritten only by a stage change";
    const std::string warning = "Saved CameraZoomIndex " + std::to_string(GetParam().saved) +
                                " is outside the 4 stages; using " +
                                std::to_string(GetParam().stage);
    EXPECT_EQ(world.game.Logged(warning), GetParam().warned);
}

INSTANTIATE_TEST_SUITE_P(SavedIndices, CameraLoad,
                         ::testing::Values(LoadCase{"AfterTwoPurchases", 2, 2, false},
                                           LoadCase{"AtTheLastStage", 3, 3, false},
                                           LoadCase{"PastTheList", 7, 3, true},
                                           LoadCase{"Negative", -5, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StagedCamera, AReloadAfterTwoPurchasesStartsAtTheThirdStageWithoutMoving) {
    Start();
    TrackBought();
    world.Step(40);
    TrackBought();
    world.Step(10);  // still on the way
    world.game.runtime.LoadScene(4);
    world.Step();
    ExpectAt(world.Camera(), Stage(2), "the reloaded scene's first frame");
    world.Step(40);
    ExpectAt(world.Camera(), Stage(2), "and it stays");
    EXPECT_EQ(world.Get<CameraController>("Main Camera").GetIndex(), 2);
}

TEST_F(StagedCamera, AClampedSaveStillAdvancesFromTheStageItShows) {
    Start(7);
    TrackBought();
    world.Step(30);
    ExpectAt(world.Camera(), Stage(3), "no stage after the last");
    EXPECT_EQ(Saved(), 7);
}

TEST_F(StagedCamera, BeforeTheFirstTrackOpensTheFirstStageFramesTheFieldAroundItWider) {
    Start();
    const Vector3 withTrack = Stage(0);
    world.Find("Tracks/R4").SetActive(false);  // as the first play shows the field before its track
    world.Step();
    const Vector3 emptyField = Stage(0);
    EXPECT_GT(emptyField.y, withTrack.y + 1.0f) << "the wider margin frames from higher up";
    world.Step(30);
    ExpectAt(world.Camera(), emptyField, "glided there");
    world.Find("Tracks/R4").SetActive(true);
    world.Step(15);
    EXPECT_GT(world.Camera().GetPosition().y, withTrack.y + 0.2f) << "on the way in";
    world.Step(16);  // the glide began in the late update of the first of these frames
    ExpectAt(world.Camera(), Stage(0), "there after half a second");
    // Framed again from where the camera stood: the same framing, to the framing's precision.
    EXPECT_NEAR(glm::distance(Stage(0), withTrack), 0.0f, 0.05f) << "the track framed as before once it opens";
}

TEST_F(StagedCamera, DestroyingTheControllerMidMoveLeavesTheCameraWhereItIs) {
    Start();
    const Vector3 first = Stage(0), second = Stage(1);
    TrackBought();
    world.Step(15);
    world.game.runtime.Destroy(world.Get<CameraController>("Main Camera"));
    world.Step();  // destroyed at the end of this frame, after its tween moved once more
    const Vector3 stopped = world.Camera().GetPosition();
    EXPECT_GT(stopped.y, first.y);
    EXPECT_LT(stopped.y, second.y);
    world.Step(60);
    ExpectAt(world.Camera(), stopped, "the move was stopped, not completed");
    TrackBought();  // nobody listens any more
    world.Step(30);
    ExpectAt(world.Camera(), stopped, "a later track moves nothing");
}

}  // namespace
}  // namespace CameraTests
