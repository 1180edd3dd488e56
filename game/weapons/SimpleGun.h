#pragma once
#include "engine/core/Routine.h"
#include "game/ammunition/AmmoKinds.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/weapons/PooledWeapon.h"

namespace _Game::Gun {

/// The first tower model's gun: turns its mount (the parent of its parent) toward the first
/// zombie of the target list, fires once from its one point, and waits 1.0 s before the next aim.
class SimpleGun final : public PooledWeapon<SimpleGun, Ammunition::GunAmmo, Managers::WeaponIncomeManager> {
    RH_COMPONENT(SimpleGun)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        PooledWeapon::VisitFields(v);
        RH_FIELD(v, _shootingPoint);
    }

    static constexpr float kAimDuration = 0.5f;
    static constexpr float kWaitAfterShot = 1.0f;

    bool IsTargeting() const { return _isTargeting; }

protected:
    void Reload() override;
    void DisableOperations() override;

private:
    void OnAimed();
    Engine::Routine ReloadRoutine();
    Engine::Transform* Mount() const;

    Engine::Ref<Engine::Transform> _shootingPoint;
    bool _isTargeting = false;
};

}  // namespace _Game::Gun
