#pragma once
#include "engine/core/Event.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// Raises OnGameLoad once per load of the game scene, at the end of its first frame.
class LoadManager final : public _Tools::Helpers::Singleton<LoadManager> {
    RH_COMPONENT(LoadManager)
public:
    Engine::Event<> OnGameLoad;

protected:
    void Start() override;

private:
    Engine::Routine RaiseGameLoadAtEndOfFrame();
};

}  // namespace _Game::Managers
