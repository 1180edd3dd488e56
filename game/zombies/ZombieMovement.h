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
    void VisitFields(Engine::FieldVisitor& v) override { RH_FIELD(v, _speed, 0); }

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
    // The velocity last faced and the world version the zombie had right after: while neither
    // changes (time standing still), the facing is already right.
    Engine::Vector3 _facedVelocity{0, 0, 0};
    uint32_t _facedVersion = 0;
};

}  // namespace _Game::Enemy
