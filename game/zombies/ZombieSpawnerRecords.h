#pragma once
#include "engine/core/FieldVisitor.h"

namespace _Game::Enemy {

/// One candidate wave size of a spawn point and the large-zombie bound that comes with it, from
/// the given build-up level on.
struct SpawnerRecord {
    int spawnAmount = 1;
    int largeZombieAmount = 0;
    int unlockLevel = 1;

    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, spawnAmount, 0);
        RH_FIELD(v, largeZombieAmount, 0);
        RH_FIELD(v, unlockLevel, 0);
    }
};

/// How many pre-placed zombies wake at the start of a level whose build-up level is exactly
/// `unlockLevel`.
struct ZombiePresetRecord {
    int amountToSpawn = 0;
    int unlockLevel = 1;

    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, amountToSpawn, 0);
        RH_FIELD(v, unlockLevel, 0);
    }
};

}  // namespace _Game::Enemy
