#pragma once
#include "game/toolkit/Singleton.h"

namespace _Game::Managers {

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
