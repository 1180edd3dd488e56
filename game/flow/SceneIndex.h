#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"

namespace _Game::Managers {

/// Build indices of the game's scenes (0 is the platform's consent screen).
enum class SceneIndex : int { LOADING = 1, SPLASH = 2, UI = 3, GAME = 4 };
RH_ENUM_NAMES(SceneIndex, {"LOADING", 1}, {"SPLASH", 2}, {"UI", 3}, {"GAME", 4})

}  // namespace _Game::Managers

namespace _Tools::Helpers {

/// Starts scene loads without following them.
struct SceneUtils {
    static void LoadSpecificScene(int sceneIndex, Engine::LoadMode mode = Engine::LoadMode::Single);
    /// A single-mode load of the active scene's build index.
    static void ReloadScene();
};

}  // namespace _Tools::Helpers
