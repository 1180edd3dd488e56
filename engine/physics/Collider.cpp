/*
 * Keeps the physics world in step with a collider's fields. Setters store first and then call
 * Refresh, because the world reads the new values back through the collider; outside a world they
 * only store, and joining reads them later. PhysicsWorld sets and clears `_world`.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

RH_REGISTER_COMPONENT(Collider);

Collider::~Collider() {
    // Normally the world has let go in OnDisable; this covers a collider freed without it.
    if (_world) _world->RemoveCollider(*this);
}

void Collider::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    RH_FIELD(v, _shape);
    RH_FIELD(v, _center);
    RH_FIELD(v, _size, 0);
    RH_FIELD(v, _isTrigger);
}

void Collider::SetShape(ColliderShape shape) {
    _shape = shape;
    Refresh();
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    Refresh();
}

void Collider::SetSize(const Vector3& size) {
    _size = size;
    Refresh();
}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    Refresh();
}

PhysicsBody* Collider::GetAttachedBody() const { return _world ? _world->AttachedBody(*this) : nullptr; }

void Collider::OnEnable() {
    // AddCollider ignores a collider that already has a world, so it cannot take a second slot.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::Refresh() {
    if (_world) _world->RefreshCollider(*this);
}

}  // namespace Engine
