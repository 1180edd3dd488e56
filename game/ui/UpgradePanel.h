#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::UI {

/// Stages the tabs and pages of a first play: the weapon page alone at first, the train tab and
/// page after the first build-up tap, the weapon tab again after the first carriage tap. Later
/// runs keep the scene's layout.
class UpgradePanel final : public Engine::Component {
    RH_COMPONENT(UpgradePanel)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _trainTab);
        RH_FIELD(v, _weaponTab);
        RH_FIELD(v, _trainPage);
        RH_FIELD(v, _weaponPage);
    }

protected:
    void Start() override;

private:
    void BuildUp_OnWeaponBuildUp(Engine::Action callback);
    void AddTrain_OnTrainAddition(Engine::Action callback);

    Engine::Ref<Engine::SceneObject> _trainTab;
    Engine::Ref<Engine::SceneObject> _weaponTab;
    Engine::Ref<Engine::SceneObject> _trainPage;
    Engine::Ref<Engine::SceneObject> _weaponPage;
};

}  // namespace _Game::UI
