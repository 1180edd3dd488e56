#include "game/zombies/ZombieSpawnerManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/toolkit/Countdown.h"
#include "game/toolkit/DebugUtils.h"
#include "game/tower/WeaponManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieSpawner.h"
#include "game/zombies/ZombieTally.h"

RH_REGISTER_COMPONENT(_Game::Managers::ZombieSpawnerManager);

namespace _Game::Managers {

using _Tools::Helpers::Countdown;
using Gun::WeaponManager;

void ZombieSpawnerManager::Start() {
    SetupSpawnerAmount();
    // Without the weapon manager the spawn points still follow the stored level, read again at
    // the next scene start; only the unlock on a build-up purchase is lost, so say so and go on.
    if (WeaponManager* weapons = WeaponManager::Instance())
        weapons->OnWeaponUpgrade.Subscribe(this, &ZombieSpawnerManager::WeaponManager_OnWeaponUpgrade);
    else
        _Tools::Helpers::DebugUtils::LogWarning("No instance of WeaponManager found!");
}

void ZombieSpawnerManager::SetupSpawnerAmount() {
    const int level = Enemy::Zombie::BuildUpLevel();
    _currentInterval = level > 1 ? _spawnInterval : _initialInterval;
    _activeSpawnerAmount = 0;
    for (const Enemy::ZombieSpawnerRecord& record : _zombieSpawnerRecords) {
        if (level < record.unlockLevel) continue;
        if (Enemy::ZombieSpawner* spawner = record.spawner.Get()) spawner->GetSceneObject().SetActive(true);
        ++_activeSpawnerAmount;
    }
}

void ZombieSpawnerManager::Update() {
    // A long frame may hold more than one interval: each releases its wave.
    const int waves = Countdown::Advance(_currentSpawnInterval, Engine::Time::DeltaTime(), _currentInterval);
    for (int wave = 0; wave < waves; ++wave) {
        Enemy::ZombieSpawner* spawner =
            _activeSpawnerAmount > 0
                ? _zombieSpawnerRecords[Engine::Random::Range(0, _activeSpawnerAmount)].spawner.Get()
                : nullptr;
        // No point, or one with nothing to release, leaves the countdown run out: the next frame
        // picks again.
        if (!spawner || !spawner->Spawn()) {
            _currentSpawnInterval = 0;
            return;
        }
        ++Enemy::ZombieTally::waves;
    }
}

}  // namespace _Game::Managers
