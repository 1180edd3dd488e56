#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::UI {

/// The weapon page: during a first play it shows the build-up button alone; the first carriage
/// tap reveals the game-speed and weapon-income buttons.
class WeaponUpgradePage final : public Engine::Component {
    RH_COMPONENT(WeaponUpgradePage)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _weaponSpeedUp);
        RH_FIELD(v, _weaponIncome);
    }

protected:
    void Start() override;

private:
    void AddTrain_OnTrainAddition(Engine::Action callback);

    Engine::Ref<Engine::SceneObject> _weaponSpeedUp;
    Engine::Ref<Engine::SceneObject> _weaponIncome;
};

}  // namespace _Game::UI
