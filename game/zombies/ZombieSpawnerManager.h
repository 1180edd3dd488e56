#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/toolkit/Singleton.h"
#include "game/zombies/ZombieSpawner.h"

namespace _Game::Enemy {

/// A spawn point and the build-up level from which it releases waves.
struct ZombieSpawnerRecord {
    Engine::Ref<ZombieSpawner> spawner;
    int unlockLevel = 1;

    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, spawner);
        RH_FIELD(v, unlockLevel, 0);
    }
};

}  // namespace _Game::Enemy

namespace _Game::Managers {

/// Unlocks spawn points by the tower's build-up level and, on a fixed interval, has one of the
/// unlocked points, chosen at random, release a wave.
class ZombieSpawnerManager final : public _Tools::Helpers::Singleton<ZombieSpawnerManager> {
    RH_COMPONENT(ZombieSpawnerManager)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _targetPoint);
        RH_FIELD(v, _initialInterval, 0);
        RH_FIELD(v, _spawnInterval, 0);
        RH_FIELD(v, _zombieSpawnerRecords);
    }

    /// The point every zombie walks to.
    Engine::Transform* TargetPoint() const { return _targetPoint.Get(); }
    /// Rebuilds the interval and the unlocked spawn points from the stored build-up level.
    void SetupSpawnerAmount();

    float CurrentInterval() const { return _currentInterval; }
    int ActiveSpawnerAmount() const { return _activeSpawnerAmount; }

protected:
    void Start() override;
    void Update() override;

private:
    void WeaponManager_OnWeaponUpgrade() { SetupSpawnerAmount(); }

    Engine::Ref<Engine::Transform> _targetPoint;
    float _initialInterval = 3.0f;
    float _spawnInterval = 1.5f;
    std::vector<Enemy::ZombieSpawnerRecord> _zombieSpawnerRecords;
    float _currentInterval = 0;
    int _activeSpawnerAmount = 0;
    float _currentSpawnInterval = 0;
};

}  // namespace _Game::Managers
