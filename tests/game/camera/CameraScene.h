#pragma once
// The camera fixtures: the managers the camera needs, the main camera with its stage controller,
// the ground plane object with PanZoom and one interface button.
#include "tests/support/ScriptedScene.h"

namespace CameraTests {

using Testing::kScreen;

struct CameraScene : Testing::ScriptedScene {
    CameraScene() : ScriptedScene(RH_SOURCE_DIR "/tests/game/camera/fixtures") {}
    Engine::Transform& Camera() const { return Find("Main Camera").GetTransform(); }
};

}  // namespace CameraTests
