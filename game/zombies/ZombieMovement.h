#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/nav/NavAgent.h"

namespace _Game::Enemy {

class ZombieHealth;

/// Walks the zombie to the spawner manager's target point on the navigation mesh and turns it
/// to face where it walks; stops it when it dies.
class ZombieMovement final : public Engine::Component {
    RH_COMPONENT(ZombieMovement)
public:
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _speed); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void ZombieHealth_OnZombieDeathEffect();
    void ZombieHealth_OnZombieCannonHit(float forceValue, Engine::Vector3 direction, float lifeTime);
    void StopWalking();

    float _speed = 3.0f;
    Engine::Ref<Engine::NavAgent> _navigationAgent;
    Engine::Ref<ZombieHealth> _zombieHealth;
};

}  // namespace _Game::Enemy
