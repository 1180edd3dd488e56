#pragma once
// The controllers' fixtures: each controller on a small object of a scene of its own, with a game
// manager whose level start switches it on.
#include <string>

#include "game/flow/GameManager.h"
#include "tests/support/ScriptedScene.h"

namespace ControllerTests {

inline constexpr int kJoystickScene = 4;
inline constexpr int kRunnerScene = 5;
inline constexpr int kPathFollowerScene = 6;
inline constexpr int kPathFollowerWithoutPathScene = 7;

struct ControllerScene : Testing::ScriptedScene {
    ControllerScene() : ScriptedScene(RH_SOURCE_DIR "/tests/game/controllers/fixtures") {}
    /// Loads scene `index` with `script`, runs its first frame and starts the level.
    void Start(int index, const std::string& script = "") {
        Load(script, index);
        Step();
        _Game::Managers::GameManager::Instance()->LevelStart();
    }
};

}  // namespace ControllerTests
