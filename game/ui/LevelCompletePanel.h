#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace _Game::UI {

/// The level-complete screen: shown when the hub announces the end of a level; its control
/// (`_nextButton`) calls what the announcement gave.
class LevelCompletePanel final : public Engine::Component {
    RH_COMPONENT(LevelCompletePanel)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _uiPanel);
        RH_FIELD(v, _nextButton);
    }
    void EnableUIGroup();
    void DisableUIGroup();
    /// The control: invokes the callback of the level-complete announcement.
    void LoadNextScene();

    Engine::Action OnLoadScene;

protected:
    void Awake() override { DisableUIGroup(); }
    void Start() override;

private:
    void UIManager_OnLevelComplete(Engine::Action onLoadScene);

    Engine::Ref<Engine::SceneObject> _uiPanel;
    Engine::Ref<Engine::Button> _nextButton;
};

}  // namespace _Game::UI
