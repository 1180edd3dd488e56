#include "game/flow/Initializer.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fault.h"
#include "engine/core/Runtime.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/SceneIndex.h"
#include "game/flow/SceneUtils.h"
#include "game/toolkit/Prefs.h"

RH_REGISTER_COMPONENT(_Game::Managers::Initializer);

namespace _Game::Managers {

using _Tools::Helpers::Prefs;
using _Tools::Helpers::SceneUtils;
using Helpers::ConstUtils;

void Initializer::Awake() {
    Engine::Runtime::Current().DontDestroyOnLoad(GetSceneObject());
    Prefs::SetInt(ConstUtils::TOTAL_SCENE_COUNT, _totalSceneCount);
    Prefs::SetInt(ConstUtils::FIRST_LEVEL_SCENE_INDEX, _firstLevelSceneIndex);
    if (Prefs::GetInt(ConstUtils::FIRST_TIME_PLAYING, 0) != 0) {
        SceneUtils::LoadSpecificScene(ResumedSceneIndex());
        return;
    }
    SceneUtils::LoadSpecificScene(static_cast<int>(SceneIndex::SPLASH));
    Prefs::SetInt(ConstUtils::FIRST_TIME_PLAYING, 1);
}

int Initializer::ResumedSceneIndex() const {
    constexpr int game = static_cast<int>(SceneIndex::GAME);
    const int saved = Prefs::GetInt(ConstUtils::LAST_PLAYED_SCENE_INDEX, game);
    // Only a level can be resumed: the loading, splash and interface scenes would load this one
    // again, and an index past the levels names no scene at all. Either way the save is at fault,
    // not the game's data, so the game scene is played.
    if (saved >= _firstLevelSceneIndex && saved < _totalSceneCount) return saved;
    Engine::Fault::Player(
        "saved " + std::string(ConstUtils::LAST_PLAYED_SCENE_INDEX) + " " + std::to_string(saved) +
        " is no level scene (levels are " + std::to_string(_firstLevelSceneIndex) + " to " +
        std::to_string(_totalSceneCount - 1) + "); playing the game scene " + std::to_string(game));
    return game;
}

}  // namespace _Game::Managers
