/*
 * Keeps the callback that arrives with the hub's level-complete event and runs it when the next
 * button is clicked.
 */
#include "game/ui/LevelCompletePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::LevelCompletePanel);

namespace _Game::UI {

void LevelCompletePanel::EnableUIGroup() { SetActive(_uiPanel, true); }
void LevelCompletePanel::DisableUIGroup() { SetActive(_uiPanel, false); }

void LevelCompletePanel::Start() {
    if (UIManager* hub = Hub())
        hub->OnLevelComplete.Subscribe(this, &LevelCompletePanel::UIManager_OnLevelComplete);
    if (Engine::Button* button = _nextButton.Get())
        button->OnClick().Subscribe(this, &LevelCompletePanel::LoadNextScene);
}

void LevelCompletePanel::UIManager_OnLevelComplete(Engine::Action onLoadScene) {
    EnableUIGroup();
    // A later announcement replaces the callback, so the button runs the latest one.
    OnLoadScene = onLoadScene;
}

void LevelCompletePanel::LoadNextScene() {
    // The action is empty until an announcement sets it; a click before that does nothing.
    if (OnLoadScene) OnLoadScene();
}

}  // namespace _Game::UI
