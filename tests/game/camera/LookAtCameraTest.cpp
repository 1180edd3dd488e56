// World labels face the camera at the end of every frame, wherever the camera went during it.
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/trains/TrackManager.h"
#include "tests/game/camera/CameraScene.h"

namespace CameraTests {
namespace {

// A dot product above 0.99999 allows about a quarter of a degree between the label's forward axis
// and the direction to the camera.
void ExpectFacesTheCamera(const CameraScene& world) {
    const Engine::Transform& label = world.Find("Label").GetTransform();
    const Engine::Vector3 toCamera = glm::normalize(world.Camera().GetPosition() - label.GetPosition());
    EXPECT_GT(glm::dot(label.Forward(), toCamera), 0.99999f);
    EXPECT_NEAR(label.Right().y, 0.0f, 1e-5f) << "upright: no roll about the line of sight";
}

TEST(LookAtCamera, TheLabelFacesTheCameraAndFollowsItThroughAStageMove) {
    CameraScene world;
    world.game.store->SetInt("TutorialStatus", 1);
    world.Load();
    world.Step();
    ExpectFacesTheCamera(world);
    _Game::Managers::GameManager::Instance()->LevelStart();
    _Game::Managers::TrackManager::Instance()->OnTrackAdded.Raise();
    // The stage move takes 30 frames, so 40 cover all of it and the rest after it. Checking after
    // each step matters: a label turned before the camera moved would lag by a frame and fail
    // midway.
    for (int frame = 0; frame < 40; ++frame) {
        world.Step();
        ExpectFacesTheCamera(world);
    }
}

}  // namespace
}  // namespace CameraTests
