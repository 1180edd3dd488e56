#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace _Game::UI {

/// The start of a level: only the start panel shows until the player taps its control
/// (`_startButton`); then the level starts and the playing panels show. The merge prompt follows
/// the hub's merge notification.
class LevelStartPanel final : public Engine::Component {
    RH_COMPONENT(LevelStartPanel)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _startPanel);
        RH_FIELD(v, _speedUpPanel);
        RH_FIELD(v, _upgradePanel);
        RH_FIELD(v, _fencePanel);
        RH_FIELD(v, _mergePanel);
        RH_FIELD(v, _scorePanel);
        RH_FIELD(v, _startButton);
    }
    /// The start control.
    void LevelStart();

protected:
    void Awake() override;
    void Start() override;

private:
    void UIManager_OnMergeNotification(bool isEnable);

    Engine::Ref<Engine::SceneObject> _startPanel;
    Engine::Ref<Engine::SceneObject> _speedUpPanel;
    Engine::Ref<Engine::SceneObject> _upgradePanel;
    Engine::Ref<Engine::SceneObject> _fencePanel;
    Engine::Ref<Engine::SceneObject> _mergePanel;
    Engine::Ref<Engine::SceneObject> _scorePanel;
    Engine::Ref<Engine::Button> _startButton;
};

}  // namespace _Game::UI
