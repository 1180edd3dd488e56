/*
 * Releases waves of pooled zombies at this spawn point. SetupSpawnAmount turns the records into a
 * list of unlocked wave sizes, at Start and again after each weapon upgrade; Spawn draws one size
 * from that list and has Place prepare and activate each zombie.
 */
#include "game/zombies/ZombieSpawner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "game/zombies/ZombiePool.h"
#include "game/tower/WeaponManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieTally.h"

RH_REGISTER_COMPONENT(_Game::Enemy::ZombieSpawner);

namespace _Game::Enemy {

using Gun::WeaponManager;

void ZombieSpawner::Start() {
    SetupSpawnAmount();
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->OnWeaponUpgrade.Subscribe(this, &ZombieSpawner::WeaponManager_OnWeaponUpgrade);
    }
}

void ZombieSpawner::SetupSpawnAmount() {
    const int level = Zombie::BuildUpLevel();
    _spawnAmounts.clear();
    for (const SpawnerRecord& record : _spawnerRecords) {
        // Earlier records stay in play: at level 3, records unlocked at 1, 2 and 3 all add their
        // size, and a wave may draw any of them.
        if (level < record.unlockLevel) continue;
        _spawnAmounts.push_back(record.spawnAmount);
        // The last unlocked record in list order decides the large-zombie bound.
        _largeZombieToSpawn = record.largeZombieAmount;
    }
    _maxIndex = static_cast<int>(_spawnAmounts.size());
}

bool ZombieSpawner::Spawn() {
    // Also keeps the draw below from indexing an empty list.
    if (_maxIndex <= 0) return false;
    const int amount = _spawnAmounts[Engine::Random::Range(0, _maxIndex)];
    for (int i = 0; i < amount; ++i) Place(_defaultZombieScale, _defaultZombieColor);
    if (_largeZombieToSpawn >= 1) {
        // The upper bound is excluded: a bound of 1 or 2 gives one large zombie, 3 gives one or two.
        const int large = Engine::Random::Range(1, _largeZombieToSpawn);
        for (int i = 0; i < large; ++i) Place(_largeZombieScale, _largeZombieColor);
    }
    return true;
}

void ZombieSpawner::Place(float scale, const Engine::Color& color) {
    auto* pool = Pools::Enemy::ZombiePool::Instance();
    // Without a pool or a zombie to hand out, this one is left out and not counted, though Spawn
    // still returns true.
    if (!pool) return;
    Zombie* zombie = pool->Get();
    if (!zombie) return;
    Engine::Transform& transform = zombie->GetTransform();
    transform.SetPositionAndRotation(GetTransform().GetPosition(), GetTransform().GetRotation());
    // The death fall may have moved the model; it stands up straight again.
    if (transform.GetChildCount() > 0) {
        Engine::Transform& model = *transform.GetChild(0);
        model.SetLocalPosition({0, 0, 0});
        model.SetLocalRotation(Engine::Quaternion{1, 0, 0, 0});
    }
    transform.SetLocalScale(Engine::Vector3{1, 1, 1} * scale);
    // Also covers the death colour left on skin and clothes by the last walk.
    zombie->SetColor(color);
    // Comes last, so that OnEnable, where ZombieMovement gives the agent its destination, runs
    // with the zombie already at the spawn point.
    zombie->GetSceneObject().SetActive(true);
    ++ZombieTally::spawned;
}

}  // namespace _Game::Enemy
