#pragma once
#include "engine/core/Scene.h"

namespace _Tools::Helpers {

/// Starts scene loads without following them.
struct SceneUtils {
    static void LoadSpecificScene(int sceneIndex, Engine::LoadMode mode = Engine::LoadMode::Single);
    /// A single-mode load of the active scene's build index.
    static void ReloadScene();
};

}  // namespace _Tools::Helpers
