#include "game/flow/GameManager.h"

#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ConsentScreen.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Prefs.h"
#include "game/toolkit/TimeUtils.h"

// The game manager wakes before every other component of the game scene, so every reader of the
// store sees it already cleared for a new tutorial run.
RH_REGISTER_COMPONENT_ORDER(_Game::Managers::GameManager, -1000);
RH_REGISTER_COMPONENT(_Game::Managers::LoadManager);
RH_REGISTER_COMPONENT(_Game::Managers::LevelManager);

namespace _Game::Managers {

using Helpers::ConstUtils;
using _Tools::Helpers::Prefs;
using _Tools::Helpers::TimeUtils;

void GameManager::OnAwake() {
    Singleton::OnAwake();
    if (Prefs::GetInt(ConstUtils::TUTORIAL_STATUS, 0) == 0) {
        // The consent answer is the player's, not tutorial progress: it outlives the new start.
        const int consent = Prefs::GetInt(Engine::ConsentScreen::kAcceptedKey, 0);
        Prefs::DeleteAll();
        if (consent != 0) Prefs::SetInt(Engine::ConsentScreen::kAcceptedKey, consent);
    }
}

void GameManager::Start() { TimeUtils::SetScale(0); }

void GameManager::LevelStart() {
    if (OnLevelStart.HasSubscribers()) OnLevelStart.Raise();
    TimeUtils::SetScale(1);
}

void LoadManager::Start() { StartRoutine(RaiseGameLoadAtEndOfFrame()); }

Engine::Routine LoadManager::RaiseGameLoadAtEndOfFrame() {
    co_await Engine::WaitEndOfFrame{};
    if (OnGameLoad.HasSubscribers()) OnGameLoad.Raise();
}

void LevelManager::OnAwake() {
    Singleton::OnAwake();
    _totalSceneCount = Prefs::GetInt(ConstUtils::TOTAL_SCENE_COUNT, 4);
    _firstLevelSceneIndex = Prefs::GetInt(ConstUtils::FIRST_LEVEL_SCENE_INDEX, 4);
}

int LevelManager::GetNextSceneIndex() {
    const int last = Prefs::GetInt(ConstUtils::LAST_PLAYED_SCENE_INDEX, 4);
    const int count = Prefs::GetIntInRange(ConstUtils::IN_GAME_LEVEL_COUNT, 1, 0, std::numeric_limits<int>::max());
    // Past the last level, or from anything that is no level, play starts over at the first.
    const int next = last >= _firstLevelSceneIndex && last < _totalSceneCount - 1 ? last + 1 : _firstLevelSceneIndex;
    Prefs::SetInt(ConstUtils::LAST_PLAYED_SCENE_INDEX, next);
    if (count < std::numeric_limits<int>::max()) Prefs::SetInt(ConstUtils::IN_GAME_LEVEL_COUNT, count + 1);
    return next;
}

}  // namespace _Game::Managers
