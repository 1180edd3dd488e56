/*
 * Switches the level's panels between two states. Awake leaves only the start panel showing, Start
 * wires the button and the hub, and a click on the button starts the level and swaps the panels.
 * The merge panel stays outside that swap and follows the hub's notification.
 */
#include "game/ui/LevelStartPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/GameManager.h"
#include "game/ui/PanelSupport.h"

RH_REGISTER_COMPONENT(_Game::UI::LevelStartPanel);

namespace _Game::UI {

using _Tools::Extensions::ComponentExtensions;

void LevelStartPanel::Awake() {
    SetActive(_startPanel, true);
    SetActive(_speedUpPanel, false);
    SetActive(_upgradePanel, false);
    SetActive(_fencePanel, false);
    SetActive(_mergePanel, false);
    SetActive(_scorePanel, false);
}

void LevelStartPanel::Start() {
    if (UIManager* hub = Hub())
        hub->OnMergeNotification.Subscribe(this, &LevelStartPanel::UIManager_OnMergeNotification);
    if (Engine::Button* button = _startButton.Get())
        button->OnClick().Subscribe(this, &LevelStartPanel::LevelStart);
}

void LevelStartPanel::LevelStart() {
    using _Game::Managers::GameManager;
    // The level is started before the panels change; if no GameManager exists, only the panels
    // change.
    if (ComponentExtensions::IsNotNull(GameManager::Instance(), "GameManager", nullptr))
        GameManager::Instance()->LevelStart();
    SetActive(_startPanel, false);
    SetActive(_speedUpPanel, true);
    SetActive(_upgradePanel, true);
    SetActive(_fencePanel, true);
    SetActive(_scorePanel, true);
}

void LevelStartPanel::UIManager_OnMergeNotification(bool isEnable) { SetActive(_mergePanel, isEnable); }

}  // namespace _Game::UI
