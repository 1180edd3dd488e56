#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace _Game {

/// Bobs the spikes of a spike fence up and down for good, from the moment they wake.
class Spike final : public Engine::Component {
    RH_COMPONENT(Spike)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _spikeTransform);
        RH_FIELD(v, _yTargetPosition, Engine::FieldRange::Any());
        RH_FIELD(v, _duration, 0);
        RH_FIELD(v, _delay, 0);
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Transform> _spikeTransform;
    float _yTargetPosition = 0;
    float _duration = 0.5f;
    float _delay = 0;
};

}  // namespace _Game
