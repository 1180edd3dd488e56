/*
 * Holds a body's settings and reports changes to the current world, which re-derives the roles of
 * colliders below the body's object. Velocity lives in the world while a collider simulates the
 * body and in `_velocity` otherwise.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

RH_REGISTER_COMPONENT(PhysicsBody);

void PhysicsBody::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    RH_FIELD(v, _isKinematic);
    RH_FIELD(v, _useGravity);
    RH_FIELD(v, _mass, 0);
}

void PhysicsBody::SetKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    Changed();
    // Must follow Changed(): taking the simulated collider out copies its last velocity into
    // `_velocity`, which would undo an earlier clear.
    if (_isKinematic) _velocity = Vector3(0.0f);
}

void PhysicsBody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    Changed();
}

void PhysicsBody::SetMass(float mass) {
    _mass = mass;
    Changed();
}

// Without a simulated collider, an impulse of 10 on mass 2 adds 5 to `_velocity`; mass 0 divides
// by 0.001 instead.
void PhysicsBody::AddImpulse(const Vector3& impulse) {
    if (_isKinematic) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world && world->AddImpulse(*this, impulse)) return;
    // Not simulated yet: the impulse waits in the velocity the body will start with.
    _velocity += impulse / SimulatedMass();
}

Vector3 PhysicsBody::GetVelocity() const {
    Vector3 velocity;
    PhysicsWorld* world = PhysicsWorld::Current();
    // Asked first because `_velocity` goes stale during simulation.
    if (world && world->GetVelocity(*this, velocity)) return velocity;
    return _velocity;
}

void PhysicsBody::SetVelocity(const Vector3& velocity) {
    if (_isKinematic) return;
    _velocity = velocity;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetVelocity(*this, velocity);
}

void PhysicsBody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this, nullptr);
}

void PhysicsBody::OnDisable() {
    // Passing itself as `leaving` makes the body search skip it, so its colliders attach to an
    // ancestor's body or become static.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this, this);
}

void PhysicsBody::Changed() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this, nullptr);
}

}  // namespace Engine
