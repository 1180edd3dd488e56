#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace _Game::Enemy {

/// Moves a spawn point back and forth between two local positions, so waves leave from
/// varying places.
class ZombieSpawnerMovement final : public Engine::Component {
    RH_COMPONENT(ZombieSpawnerMovement)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _initialPosition);
        RH_FIELD(v, _targetPosition);
        RH_FIELD(v, _moveDuration, 0);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Vector3 _initialPosition{0, 0, 0};
    Engine::Vector3 _targetPosition{0, 0, 0};
    float _moveDuration = 1.0f;
};

}  // namespace _Game::Enemy
