/*
 * Reports the zombie tally, the fence and the effect pools. Spawns, kills, waves and rewards are
 * read from static counters in ZombieTally, while the number alive is counted afresh from the
 * scene roots on each call. The fence manager and the pools are reached through their instances,
 * and an absent one yields null or zero figures.
 */
#include "app/ZombieFigures.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "game/defences/FenceManager.h"
#include "game/effects/EffectPools.h"
#include "game/flow/ConstUtils.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieTally.h"

namespace App {

namespace {

using _Game::Enemy::KillSource;
using _Game::Enemy::ZombieTally;

struct SourceName {
    KillSource source;
    const char* name;
};
// Ties each kill source to its report key; a source left out here would be missing from killed_by
// and rewards_by.
constexpr SourceName kSources[] = {
    {KillSource::TrainContact, "train_contact"},
    {KillSource::TrainBullet, "train_bullet"},
    {KillSource::TowerBullet, "tower_bullet"},
    {KillSource::Shell, "shell"},
    {KillSource::Laser, "laser"},
    {KillSource::Fence, "fence"},
};

// The tag decides, not the component alone: a Zombie whose object carries another tag is left out.
int WalkingZombies(const Engine::Runtime& runtime) {
    std::vector<_Game::Enemy::Zombie*> zombies;
    runtime.ForEachRoot([&](Engine::SceneObject& root) { root.GetComponentsInChildren(zombies); });
    int walking = 0;
    for (const auto* zombie : zombies)
        if (zombie->GetSceneObject().CompareTag(_Game::Helpers::ConstUtils::ZOMBIE_TAG)) ++walking;
    return walking;
}

template <class Pool>
nlohmann::ordered_json EffectFigures() {
    const auto* pool = Pool::Instance();
    const std::size_t played = pool ? pool->TakenCount() : 0;
    // What the pool made and does not hold idle is in use: 5 created with 3 idle gives 2 active.
    const std::size_t active = pool ? pool->CreatedCount() - pool->IdleCount() : 0;
    return {{"played", played}, {"active", active}};
}

}  // namespace

void AddZombieFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime) {
    nlohmann::ordered_json killedBy = nlohmann::ordered_json::object();
    nlohmann::ordered_json rewardsBy = nlohmann::ordered_json::object();
    for (const SourceName& s : kSources) {
        // The enum value is the slot in both tally arrays, so they must have room for every source
        // in kSources.
        const auto slot = static_cast<std::size_t>(s.source);
        killedBy[s.name] = ZombieTally::killedBy[slot];
        rewardsBy[s.name] = ZombieTally::rewardsBy[slot];
    }
    report["zombies"] = {{"spawned", ZombieTally::spawned}, {"alive", WalkingZombies(runtime)},
                         {"killed", ZombieTally::killed},   {"waves", ZombieTally::waves},
                         {"rewards", ZombieTally::rewards}, {"killed_by", killedBy},
                         {"rewards_by", rewardsBy}};

    const auto* fences = _Game::Managers::FenceManager::Instance();
    nlohmann::ordered_json fence;
    // Null until the manager reports itself loaded, so that an unknown index is not taken for
    // fence 0; the model count does not wait for that.
    fence["index"] = fences && fences->IsLoaded() ? nlohmann::ordered_json(fences->FenceIndex()) : nullptr;
    fence["models"] = fences ? fences->ModelCount() : 0;
    report["fence"] = fence;

    using namespace _Game::Pools::Effects;
    report["effects"] = {{"Poof", EffectFigures<PoofEffectPool>()},
                         {"Splat", EffectFigures<SplatEffectPool>()},
                         {"WaterSplash", EffectFigures<WaterSplashPool>()},
                         {"CannonAmmoExplosion", EffectFigures<CannonAmmoExplosionEffectPool>()}};
}

}  // namespace App
