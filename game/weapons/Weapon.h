#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/effects/ParticleSystem.h"

namespace _Game::Ammunition {
class Ammo;
}

namespace _Game::Gun {

/// A bullet-firing gun: counts its reload down in game time and, once reloaded, fires one bullet
/// straight ahead from each of its shooting points, whatever is there. Volleys come `_reloadTime`
/// apart on average at any frame step.
class Weapon : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _reloadTime, 0);
        RH_FIELD(v, _ammoSpeed, 0);
        RH_FIELD(v, _ammoLifeTime, 0);
        RH_FIELD(v, _muzzleFlash);
        RH_FIELD(v, _assignShootingPointsManually);
        RH_FIELD(v, _shootingPoints);
    }

    /// Raised after every single shot: once per shooting point and volley.
    Engine::Event<> OnWeaponFired;

    /// Fires one bullet from `shootingPoint`, along its forward direction.
    void Shoot(Engine::Transform& shootingPoint);

    const std::vector<Engine::Ref<Engine::Transform>>& GetShootingPoints() const { return _shootingPoints; }

    /// Volleys fired by every weapon since the process started (a volley of SimpleGun is its one aimed shot).
    static long long Volleys() { return _Volleys; }

protected:
    /// Takes one inactive bullet from this weapon's pool, stamped with the income of this moment;
    /// nullptr without a pool.
    virtual Ammunition::Ammo* LoadAmmo() = 0;
    /// The per-frame firing logic.
    virtual void Reload();
    /// Stops the weapon's tweens.
    virtual void DisableOperations();
    /// Counts one shot of this weapon's class.
    virtual void CountShot() = 0;

    void Awake() override;
    void Update() override { Reload(); }
    void OnDisable() override { DisableOperations(); }

    static void CountVolley() { ++_Volleys; }

    float _reloadTime = 0.5f;
    float _ammoSpeed = 30.0f;
    float _ammoLifeTime = 2.0f;
    Engine::Ref<Engine::ParticleSystem> _muzzleFlash;
    bool _assignShootingPointsManually = false;
    std::vector<Engine::Ref<Engine::Transform>> _shootingPoints;
    float _currentReloadTime = 0.0f;

private:
    static inline long long _Volleys = 0;
};

}  // namespace _Game::Gun
