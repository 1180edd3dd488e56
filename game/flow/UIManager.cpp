/*
 * Loads the interface scene additively at start, which keeps the level loaded, and announces level
 * completion from a coroutine after a delay.
 */
#include "game/flow/UIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/SceneIndex.h"
#include "game/flow/SceneUtils.h"

RH_REGISTER_COMPONENT(_Game::UI::UIManager);

namespace _Game::UI {

using _Game::Managers::SceneIndex;
using _Tools::Helpers::SceneUtils;

void UIManager::Start() {
    SceneUtils::LoadSpecificScene(static_cast<int>(SceneIndex::UI), Engine::LoadMode::Additive);
}

Engine::Routine UIManager::LevelCompleteUIRoutine(float delay, Engine::Action onLoadScene) {
    co_await Engine::WaitSeconds{delay};
    // Subscribers are checked after the wait, so a panel that subscribes during the delay is still
    // told.
    if (OnLevelComplete.HasSubscribers()) OnLevelComplete.Raise(onLoadScene);
}

}  // namespace _Game::UI
