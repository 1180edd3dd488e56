#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace _Game::Ammunition {

/// A pooled bullet: flies straight along the forward direction it was launched with until its
/// first trigger contact or the end of its lifetime, whichever comes first, then goes back to
/// its pool. A flight ends exactly once. Each frame it meets the first thing on its whole path,
/// however far a long frame carries it.
class Ammo : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _speed, 0);
        RH_FIELD(v, _lifeTime, 0);
        RH_FIELD(v, _hitColor);
    }

    void SetSpeed(float speed) { _speed = speed; }
    void SetLifetime(float lifeTime) { _lifeTime = lifeTime; }
    void SetIncomeValue(float incomeValue) { _incomeValue = incomeValue; }
    float GetIncomeValue() const { return _incomeValue; }

    /// Bullets of every kind in flight now.
    static int AliveCount() { return _AliveCount; }

    void OnTriggerEnter(Engine::Collider& other) final;

protected:
    /// What a contact with `other` does to it.
    virtual void AmmoDamage(Engine::Collider& other) = 0;
    /// Hands this bullet back to the pool of its kind.
    virtual void ReturnAmmoToPool() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float _speed = 10.0f;
    float _lifeTime = 2.0f;
    Engine::Color _hitColor{1, 0, 0, 1};
    float _incomeValue = 0.0f;

private:
    Engine::Routine ReturnToPoolRoutine(float lifeTime);
    void EndFlight();

    Engine::Ref<Engine::Collider> _collider;
    Engine::Vector3 _velocity{0, 0, 0};
    bool _inFlight = false;
    Engine::RoutineId _lifetimeRoutine;

    static inline int _AliveCount = 0;
};

}  // namespace _Game::Ammunition
