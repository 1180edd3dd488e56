#include "game/ammunition/Ammo.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace _Game::Ammunition {

void Ammo::Awake() { _collider = GetComponent<Engine::Collider>(); }

void Ammo::OnEnable() {
    // The weapon has set position, rotation, speed and lifetime just before activating.
    _velocity = GetTransform().Forward() * _speed;
    _inFlight = true;
    ++_AliveCount;
    _lifetimeRoutine = StartRoutine(ReturnToPoolRoutine(_lifeTime));
}

void Ammo::OnDisable() {
    if (_inFlight) --_AliveCount;
    _inFlight = false;
}

void Ammo::Update() {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 motion = _velocity * Engine::Time::DeltaTime();
    // A frame carries a bullet further than a zombie is wide (at 36 units a second, 1.8 units in a
    // twentieth of a second), and the physics steps only see where frames leave it: it meets
    // what lies on its path here, stopping where it touches.
    Engine::RaycastHit hit;
    if (const Engine::Collider* collider = _collider.Get();
        collider && Engine::Physics::Sweep(*collider, motion, hit)) {
        transform.SetPosition(transform.GetPosition() + motion * (hit.distance / glm::length(motion)));
        OnTriggerEnter(*hit.collider);
        return;
    }
    transform.SetPosition(transform.GetPosition() + motion);
}

void Ammo::OnTriggerEnter(Engine::Collider& other) {
    // Several contacts can be reported in the step that ends a flight; only the first counts.
    if (!_inFlight) return;
    AmmoDamage(other);
    if (!_inFlight) return;  // the contact itself ended the flight (a blast that reached the pool)
    StopRoutine(_lifetimeRoutine);
    EndFlight();
}

Engine::Routine Ammo::ReturnToPoolRoutine(float lifeTime) {
    co_await Engine::WaitSeconds{lifeTime};
    if (_inFlight) EndFlight();
}

void Ammo::EndFlight() {
    --_AliveCount;
    _inFlight = false;
    ReturnAmmoToPool();
}

}  // namespace _Game::Ammunition
