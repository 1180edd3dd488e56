#include "game/ammunition/Ammo.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace _Game::Ammunition {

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
    transform.SetPosition(transform.GetPosition() + _velocity * Engine::Time::DeltaTime());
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
