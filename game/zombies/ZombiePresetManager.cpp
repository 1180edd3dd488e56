/*
 * Settles how many pre-placed zombies the stored build-up level wakes, then activates that many at
 * random and counts them in ZombieTally.
 */
#include "game/zombies/ZombiePresetManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieTally.h"

RH_REGISTER_COMPONENT(_Game::Managers::ZombiePresetManager);

namespace _Game::Managers {

void ZombiePresetManager::Start() {
    const int level = Enemy::Zombie::BuildUpLevel();
    // An exact match only: unlike the spawners, presets do not carry over to higher levels.
    for (const Enemy::ZombiePresetRecord& record : _zombiePresetRecords) {
        if (record.unlockLevel != level) continue;
        // Without a matching record, the amount set through the visited field stands.
        _amountToSpawn = record.amountToSpawn;
        break;
    }
    for (int i = 0; i < _amountToSpawn && !_zombiePresets.empty(); ++i) {
        const int index = Engine::Random::Range(0, static_cast<int>(_zombiePresets.size()));
        if (Engine::SceneObject* preset = _zombiePresets[index].Get()) {
            preset->SetActive(true);
            ++Enemy::ZombieTally::spawned;
        }
        // Erasing the pick keeps it from being drawn twice. Asked for 5 out of 3 presets, the loop
        // ends after 3; an empty entry uses up a pick without waking anything.
        _zombiePresets.erase(_zombiePresets.begin() + index);
    }
}

}  // namespace _Game::Managers
