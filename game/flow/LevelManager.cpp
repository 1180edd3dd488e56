/*
 * Keeps the level rotation in saved preferences. Waking loads the scene count and the first
 * level's index, and each later request reads the last played index, moves it on and saves it.
 */
#include "game/flow/LevelManager.h"

#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Prefs.h"

RH_REGISTER_COMPONENT(_Game::Managers::LevelManager);

namespace _Game::Managers {

using _Tools::Helpers::Prefs;
using Helpers::ConstUtils;

void LevelManager::OnAwake() {
    Singleton::OnAwake();
    _totalSceneCount = Prefs::GetInt(ConstUtils::TOTAL_SCENE_COUNT, 4);
    _firstLevelSceneIndex = Prefs::GetInt(ConstUtils::FIRST_LEVEL_SCENE_INDEX, 4);
}

// With a first level of 4 and 7 scenes, a saved 5 gives 6, while 6 or 2 gives 4. The result is
// saved at once, so a second call moves on another level.
int LevelManager::GetNextSceneIndex() {
    const int last = Prefs::GetInt(ConstUtils::LAST_PLAYED_SCENE_INDEX, 4);
    const int count =
        Prefs::GetIntInRange(ConstUtils::IN_GAME_LEVEL_COUNT, 1, 0, std::numeric_limits<int>::max());
    // Past the last level, or from anything that is no level, play starts over at the first.
    const int next =
        last >= _firstLevelSceneIndex && last < _totalSceneCount - 1 ? last + 1 : _firstLevelSceneIndex;
    Prefs::SetInt(ConstUtils::LAST_PLAYED_SCENE_INDEX, next);
    // At the largest int the count stays put, because adding one would overflow.
    if (count < std::numeric_limits<int>::max()) Prefs::SetInt(ConstUtils::IN_GAME_LEVEL_COUNT, count + 1);
    return next;
}

}  // namespace _Game::Managers
