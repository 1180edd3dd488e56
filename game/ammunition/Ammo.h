#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace _Game::Ammunition {

/// A pooled bullet: a sphere of `_radius` (times its object's largest scale axis) that flies
/// straight along the forward direction it was launched with until it meets a collider on a layer
/// its own layer touches, triggers included, or its lifetime ends, whichever comes first, then
/// goes back to its pool. A flight ends exactly once. Each frame it meets the first thing on its
/// whole path, however far a long frame carries it; it is no collider itself.
class Ammo : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _speed, 0);
        RH_FIELD(v, _lifeTime, 0);
        RH_FIELD(v, _radius, 0);
        RH_FIELD(v, _hitColor);
    }

    void SetSpeed(float speed) { _speed = speed; }
    void SetLifetime(float lifeTime) { _lifeTime = lifeTime; }
    void SetIncomeValue(float incomeValue) { _incomeValue = incomeValue; }
    float GetIncomeValue() const { return _incomeValue; }

    /// Bullets of every kind in flight now.
    static int AliveCount() { return _AliveCount; }

protected:
    /// What a contact with `other` does to it.
    virtual void AmmoDamage(Engine::Collider& other) = 0;
    /// Hands this bullet back to the pool of its kind.
    virtual void ReturnAmmoToPool() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float _speed = 10.0f;
    float _lifeTime = 2.0f;
    float _radius = 0.3f;
    Engine::Color _hitColor{1, 0, 0, 1};
    float _incomeValue = 0.0f;

private:
    Engine::Routine ReturnToPoolRoutine(float lifeTime);
    /// Ends the flight on `other`, met on its path.
    void Strike(Engine::Collider& other);
    void EndFlight();

    Engine::Vector3 _velocity{0, 0, 0};
    float _sweepRadius = 0.0f;  // `_radius` at the object's scale
    bool _inFlight = false;
    Engine::RoutineId _lifetimeRoutine;

    static inline int _AliveCount = 0;
};

}  // namespace _Game::Ammunition
