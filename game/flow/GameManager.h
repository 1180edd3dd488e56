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

/// The saved cycle of level scenes.
class LevelManager final : public _Tools::Helpers::Singleton<LevelManager> {
    RH_COMPONENT(LevelManager)
public:
    /// Advances the saved level cycle and returns the next level scene.
    int GetNextSceneIndex();

protected:
    void OnAwake() override;

private:
    int _totalSceneCount = 4;
    int _firstLevelSceneIndex = 4;
};

}  // namespace _Game::Managers
