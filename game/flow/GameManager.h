#pragma once
#include "engine/core/Event.h"
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

/// The level cycle of the game scene: clears the store while the tutorial is unfinished, holds
/// the game still until the player starts the level.
class GameManager final : public _Tools::Helpers::Singleton<GameManager> {
    RH_COMPONENT(GameManager)
public:
    Engine::Event<> OnLevelStart;

    /// Raises OnLevelStart, then lets game time run (time scale 1).
    void LevelStart();
    void LevelComplete() {}
    void LevelFail() {}

protected:
    void OnAwake() override;
    void Start() override;
};

}  // namespace _Game::Managers
