#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "game/zombies/ZombieSpawnerRecords.h"

namespace _Game::Enemy {

/// A spawn point: knows the wave sizes unlocked at the current build-up level and releases a
/// wave of ordinary zombies, joined by a few large ones, from the zombie pool.
class ZombieSpawner final : public Engine::Component {
    RH_COMPONENT(ZombieSpawner)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _spawnerRecords);
        RH_FIELD(v, _defaultZombieColor);
        RH_FIELD(v, _largeZombieColor);
        RH_FIELD(v, _defaultZombieScale, 0);
        RH_FIELD(v, _largeZombieScale, 0);
    }

    /// Rebuilds the unlocked wave sizes and the large-zombie bound from the stored level.
    void SetupSpawnAmount();
    /// Releases one wave now; false when this point has no unlocked wave size.
    bool Spawn();

    const std::vector<int>& SpawnAmounts() const { return _spawnAmounts; }
    int LargeZombieToSpawn() const { return _largeZombieToSpawn; }

protected:
    void Start() override;

private:
    void WeaponManager_OnWeaponUpgrade() { SetupSpawnAmount(); }
    void Place(float scale, const Engine::Color& color);

    std::vector<SpawnerRecord> _spawnerRecords;
    std::vector<int> _spawnAmounts;
    Engine::Color _defaultZombieColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    Engine::Color _largeZombieColor{0, 1, 0, 1};
    float _defaultZombieScale = 1.3f;
    float _largeZombieScale = 1.5f;
    int _largeZombieToSpawn = 0;
    int _maxIndex = 0;
};

}  // namespace _Game::Enemy
