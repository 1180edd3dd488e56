#include "game/flow/Initializer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/SceneIndex.h"
#include "game/toolkit/Prefs.h"

RH_REGISTER_COMPONENT(_Game::Managers::Initializer);
RH_REGISTER_COMPONENT(_Game::Managers::AnalyticsInitializer);

namespace _Game::Managers {

using Helpers::ConstUtils;
using _Tools::Helpers::Prefs;
using _Tools::Helpers::SceneUtils;

void Initializer::Awake() {
    Engine::Runtime::Current().DontDestroyOnLoad(GetSceneObject());
    Prefs::SetInt(ConstUtils::TOTAL_SCENE_COUNT, _totalSceneCount);
    Prefs::SetInt(ConstUtils::FIRST_LEVEL_SCENE_INDEX, _firstLevelSceneIndex);
    if (Prefs::GetInt(ConstUtils::FIRST_TIME_PLAYING, 0) != 0) {
        SceneUtils::LoadSpecificScene(Prefs::GetInt(ConstUtils::LAST_PLAYED_SCENE_INDEX, 4));
        return;
    }
    SceneUtils::LoadSpecificScene(static_cast<int>(SceneIndex::SPLASH));
    Prefs::SetInt(ConstUtils::FIRST_TIME_PLAYING, 1);
}

void AnalyticsInitializer::Awake() {
    Engine::Runtime::Current().DontDestroyOnLoad(GetSceneObject());
    if (auto* analytics = Engine::Runtime::Current().GetServer<Engine::AnalyticsServer>()) analytics->Initialize();
}

}  // namespace _Game::Managers
