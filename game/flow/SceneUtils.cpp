/*
 * Passes scene loads to the current runtime; a reload looks up the active scene first and does
 * nothing when there is none.
 */
#include "game/flow/SceneUtils.h"

#include "engine/core/Runtime.h"

namespace _Tools::Helpers {

void SceneUtils::LoadSpecificScene(int sceneIndex, Engine::LoadMode mode) {
    Engine::Runtime::Current().LoadScene(sceneIndex, mode);
}

void SceneUtils::ReloadScene() {
    if (Engine::Scene* active = Engine::Runtime::Current().GetActiveScene())
        LoadSpecificScene(active->GetBuildIndex());
}

}  // namespace _Tools::Helpers
