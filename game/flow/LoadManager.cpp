/*
 * Start launches a coroutine that holds the load event back until the frame ends, so listeners
 * that subscribe earlier in that frame still hear it.
 */
#include "game/flow/LoadManager.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::Managers::LoadManager);

namespace _Game::Managers {

void LoadManager::Start() { StartRoutine(RaiseGameLoadAtEndOfFrame()); }

Engine::Routine LoadManager::RaiseGameLoadAtEndOfFrame() {
    co_await Engine::WaitEndOfFrame{};
    if (OnGameLoad.HasSubscribers()) OnGameLoad.Raise();
}

}  // namespace _Game::Managers
