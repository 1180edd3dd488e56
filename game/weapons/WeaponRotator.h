#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace _Game::Gun {

/// Turns the tower's head steadily once the first build-up has been bought; it only ever
/// switches on.
class WeaponRotator final : public Engine::Component {
    RH_COMPONENT(WeaponRotator)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _rotationAxis);
        RH_FIELD(v, _rotationSpeed, Engine::FieldRange::Any());
    }

    bool CanRotate() const { return _canRotate; }

protected:
    void Start() override;
    void Update() override;

private:
    void WeaponManager_OnWeaponUpgrade();

    Engine::Vector3 _rotationAxis{0, 0, 1};
    float _rotationSpeed = 50.0f;  // degrees per second
    bool _canRotate = false;
};

}  // namespace _Game::Gun
