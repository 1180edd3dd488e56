#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/toolkit/Singleton.h"
#include "game/zombies/ZombieSpawnerRecords.h"

namespace _Game::Managers {

/// Wakes a number of pre-placed zombies, picked at random, when the level scene starts.
class ZombiePresetManager final : public _Tools::Helpers::Singleton<ZombiePresetManager> {
    RH_COMPONENT(ZombiePresetManager)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        RH_FIELD(v, _zombiePresets);
        RH_FIELD(v, _zombiePresetRecords);
        RH_FIELD(v, _amountToSpawn, 0);
    }

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _zombiePresets;
    std::vector<Enemy::ZombiePresetRecord> _zombiePresetRecords;
    int _amountToSpawn = 0;
};

}  // namespace _Game::Managers
