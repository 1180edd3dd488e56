#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace _Game::Enemy {

class ZombieHealth;

/// Switches the zombie's body between walking (a kinematic trigger) and thrown (a simulated
/// solid under gravity), and sinks it in water.
class ZombiePhysics final : public Engine::Component {
    RH_COMPONENT(ZombiePhysics)
public:
    /// Thrown: a solid body under gravity.
    void EnablePhysics();
    /// Walking: a kinematic trigger without gravity.
    void DisablePhysics();
    /// Moves the zombie to layer "Default", makes it a thrown body and gives it one impulse of
    /// `direction` × `forceValue`.
    void AddPushBackForce(float forceValue, Engine::Vector3 direction);
    /// Lets the body fall while its collider stays a trigger, so it sinks through the ground.
    void WaterDive();
    void DisableCollider();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ZombieHealth_OnZombieCannonHit(float forceValue, Engine::Vector3 direction, float lifeTime);
    Engine::Routine DisablePhysicsAfter(float seconds);

    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::PhysicsBody> _rigidbody;
    Engine::Ref<ZombieHealth> _zombieHealth;
};

}  // namespace _Game::Enemy
