#include "game/flow/GameManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ConsentScreen.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Prefs.h"
#include "game/toolkit/TimeUtils.h"

// The game manager wakes before every other component of the game scene, so every reader of the
// store sees it already cleared for a new tutorial run.
RH_REGISTER_COMPONENT_ORDER(_Game::Managers::GameManager, -1000);

namespace _Game::Managers {

using _Tools::Helpers::Prefs;
using _Tools::Helpers::TimeUtils;
using Helpers::ConstUtils;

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

}  // namespace _Game::Managers
