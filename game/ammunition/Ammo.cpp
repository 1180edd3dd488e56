#include "game/ammunition/Ammo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace _Game::Ammunition {

void Ammo::OnEnable() {
    // The weapon has set position, rotation, speed and lifetime just before activating.
    const Engine::Transform& transform = GetTransform();
    _velocity = transform.Forward() * _speed;
    const Engine::Vector3 scale = glm::abs(transform.GetLossyScale());
    _sweepRadius = _radius * std::max({scale.x, scale.y, scale.z});
    _inFlight = true;
    ++_AliveCount;
    _lifetimeRoutine = StartRoutine(ReturnToPoolRoutine(_lifeTime));
}

void Ammo::OnDisable() {
    if (_inFlight) --_AliveCount;
    _inFlight = false;
}

void Ammo::Update() {
    const Engine::Vector3 motion = _velocity * Engine::Time::DeltaTime();
    if (motion == Engine::Vector3(0.0f)) return;  // time stands still
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 from = transform.GetPosition();
    // A frame carries a bullet further than a zombie is wide (at 36 units a second, 1.8 units in a
    // twentieth of a second): it meets the first thing on its path here, stopping where it touches.
    Engine::RaycastHit hit;
    const uint32_t meets = Engine::Physics::LayersTouching(GetSceneObject().GetLayer());
    if (Engine::Physics::SweepSphere(from, _sweepRadius, motion, meets, true, hit)) {
        transform.SetPosition(from + motion * (hit.distance / glm::length(motion)));
        Strike(*hit.collider);
        return;
    }
    transform.SetPosition(from + motion);
}

void Ammo::Strike(Engine::Collider& other) {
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
