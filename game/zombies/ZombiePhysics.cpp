#include "game/zombies/ZombiePhysics.h"

#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieHealth.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombiePhysics);

namespace _Game::Enemy {

using _Tools::Extensions::ComponentExtensions;

void ZombiePhysics::Awake() {
    _collider = GetComponent<Engine::Collider>();
    _rigidbody = GetComponent<Engine::PhysicsBody>();
    _zombieHealth = GetComponent<ZombieHealth>();
    // A pooled zombie's first fence hit or dive must not allocate in steady play: room for the
    // routines of the hits that can overlap.
    ReserveRoutines(4);
    DisablePhysics();
}

void ZombiePhysics::OnEnable() {
    // A zombie taken from the pool walks, however its last death ended: the pending return to
    // walking physics of a thrown or sunk body stopped when the pool took it back.
    DisablePhysics();
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void ZombiePhysics::Start() {
    if (!ComponentExtensions::IsNotNull(_zombieHealth, "ZombieHealth", &GetTransform())) return;
    _zombieHealth->OnZombieCannonHit.Subscribe(this, &ZombiePhysics::ZombieHealth_OnZombieCannonHit);
}

// A body is simulated through its collider, so a thrown or sinking zombie needs its collider on
// even after a death at build-up level 1 has switched it off. It cannot be killed again for it:
// it is untagged and off the "Zombie" layer the layer-selecting killers use.
void ZombiePhysics::EnablePhysics() {
    if (Engine::Collider* collider = _collider.Get()) {
        collider->SetTrigger(false);
        collider->SetEnabled(true);
    }
    if (Engine::PhysicsBody* body = _rigidbody.Get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
}

void ZombiePhysics::DisablePhysics() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetTrigger(true);
    if (Engine::PhysicsBody* body = _rigidbody.Get()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
}

void ZombiePhysics::AddPushBackForce(float forceValue, Engine::Vector3 direction) {
    GetSceneObject().SetLayer(Zombie::DyingLayer());
    EnablePhysics();
    if (Engine::PhysicsBody* body = _rigidbody.Get()) body->AddImpulse(direction * forceValue);
}

void ZombiePhysics::WaterDive() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    if (Engine::PhysicsBody* body = _rigidbody.Get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    StartRoutine(DisablePhysicsAfter(ZombieHealth::kRemoveDelay));
}

void ZombiePhysics::DisableCollider() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void ZombiePhysics::ZombieHealth_OnZombieCannonHit(float forceValue, Engine::Vector3 direction,
                                                   float lifeTime) {
    AddPushBackForce(forceValue, direction);
    StartRoutine(DisablePhysicsAfter(lifeTime));
}

Engine::Routine ZombiePhysics::DisablePhysicsAfter(float seconds) {
    co_await Engine::WaitSeconds{seconds};
    DisablePhysics();
}

}  // namespace _Game::Enemy
