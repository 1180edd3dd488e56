#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"

namespace _Tools::Helpers {

/// Spins its object about a local axis at a constant rate of scaled game time. The axis is a
/// per-axis weight, not a direction: (0, 2, 0) spins twice as fast as (0, 1, 0).
class Rotator final : public Engine::Component {
    RH_COMPONENT(Rotator)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _rotationAxis);
        RH_FIELD(v, _rotationSpeed, Engine::FieldRange::Any());
    }

protected:
    void Update() override {
        GetTransform().Rotate(_rotationAxis * (_rotationSpeed * Engine::Time::DeltaTime()), Engine::Space::Self);
    }

private:
    Engine::Vector3 _rotationAxis{0, 0, 1};
    float _rotationSpeed = 50;
};

}  // namespace _Tools::Helpers
