// The real game scene with 300, 1,000 and 3,000 zombies walking in, its physics world built with
// the project's layer rules and step: the cost of a frame, per zombie, and what navigation,
// physics and animation take of it. The benchmark is about the crowd, so the scene has no trains
// and the tower's gun holds its fire: nothing kills a walker. Zombies that come close to the
// fences are put back on the outer ring between timed frames, so every zombie walks in every
// timed frame at every size (the `walking` counter shows it). Headless: nothing is drawn.
//
// The "without" variants switch one component off on every zombie, and with it what depends on
// it: without animation the zombies still walk and collide; without navigation they stand where
// they were put, so none comes close and none is put back; without physics their colliders are
// out of the world, so nothing touches them (no trigger contacts) while they walk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectPhysics.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/weapons/Weapon.h"
#include "game/zombies/ZombiePool.h"
#include "game/zombies/ZombieSpawnerManager.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kOuterRing = 24.0f;
constexpr float kInnerRing = 9.0f;  // short of the fences and the tracks: back out

/// What a variant switches off, to see what it costs.
enum class Without { Nothing, Animation, Navigation, Physics };

class ZombieCrowd {
public:
    explicit ZombieCrowd(int count) : _assets(RH_SOURCE_DIR "/assets"), _animations(_assets.GetRoot()) {
        _game.runtime.SetServer<Engine::AnimationLibrary>(&_animations);
        _game.runtime.SetServer<Engine::PhysicsWorld>(&_physics);
        _game.runtime.SetServer<Engine::NavWorld>(&_navigation);
        _game.store->SetInt("TutorialStatus", 1);
        _game.store->SetInt("FirstTimePlaying", 1);
        _game.store->SetInt("Small", 0);  // the first track's train has no parts: no train runs
        _Game::Persistent::Inventory::ClearInventory();
        _game.runtime.SetSceneSource(Engine::MakeSceneSource(_assets));
        _game.runtime.LoadScene(4);
        _game.Step(2);
        // Only the crowd walks: no waves on top of it.
        _Game::Managers::ZombieSpawnerManager::Instance()->SetEnabled(false);
        _Game::Managers::GameManager::Instance()->LevelStart();
        DisarmTower();
        Engine::Random::Seed(11);
        auto* pool = _Game::Pools::Enemy::ZombiePool::Instance();
        for (int i = 0; i < count; ++i) {
            _Game::Enemy::Zombie* zombie = pool->Get();
            zombie->GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
            PlaceOnOuterRing(*zombie);
            zombie->GetSceneObject().SetActive(true);
            _zombies.push_back(zombie);
        }
        _game.Step(30);
    }

    void Switch(Without without) {
        for (auto* zombie : _zombies) {
            Engine::SceneObject& object = zombie->GetSceneObject();
            if (without == Without::Animation) object.GetComponent<Engine::Animator>()->SetEnabled(false);
            if (without == Without::Navigation) object.GetComponent<Engine::NavAgent>()->SetEnabled(false);
            if (without == Without::Physics) object.GetComponent<Engine::Collider>()->SetEnabled(false);
        }
    }
    void Frame() { _game.runtime.Step(kFrame); }
    /// Walkers that came close are sent back out; the dead, if any, are counted.
    void Recycle() {
        for (auto* zombie : _zombies) {
            const Engine::Vector3 p = zombie->GetTransform().GetPosition();
            if (p.x * p.x + p.z * p.z > kInnerRing * kInnerRing) continue;
            auto* agent = zombie->GetComponent<Engine::NavAgent>();
            PlaceOnOuterRing(*zombie);
            if (agent->IsEnabled()) {
                agent->Warp(zombie->GetTransform().GetPosition());
                agent->SetDestination({0, 0, 0});
            }
        }
    }
    std::size_t Walking() const {
        std::size_t walking = 0;
        for (auto* zombie : _zombies) walking += zombie->GetSceneObject().CompareTag("Zombie");
        return walking;
    }

private:
    /// The tower's gun holds its fire, so nothing kills a walker before it is put back.
    void DisarmTower() {
        _game.runtime.ForEachRoot([](Engine::SceneObject& root) {
            root.ForEachInHierarchy([](Engine::SceneObject& object) {
                if (auto* gun = object.GetComponent<_Game::Gun::Weapon>()) gun->SetEnabled(false);
            });
        });
    }
    static void PlaceOnOuterRing(_Game::Enemy::Zombie& zombie) {
        const float angle = Engine::Random::Range(0.0f, 6.2831853f);
        const float radius = kOuterRing + Engine::Random::Range(-2.0f, 2.0f);
        zombie.GetTransform().SetPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
    }

    Testing::GameHarness _game;
    Engine::AssetLibrary _assets;
    Engine::AnimationLibrary _animations;
    Engine::PhysicsWorld _physics{_game.runtime, Engine::ProjectPhysics(_assets.GetSettings())};
    Engine::NavWorld _navigation{_game.runtime};
    std::vector<_Game::Enemy::Zombie*> _zombies;
};

void ZombieFrames(benchmark::State& state, Without without) {
    const int count = static_cast<int>(state.range(0));
    ZombieCrowd crowd(count);
    crowd.Switch(without);
    int frame = 0;
    for (auto _ : state) {
        crowd.Frame();
        if (++frame % 30 == 0) {
            state.PauseTiming();
            crowd.Recycle();
            state.ResumeTiming();
        }
    }
    state.counters["time_per_zombie"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["walking"] = static_cast<double>(crowd.Walking());
}

void BM_ZombieFrame(benchmark::State& state) { ZombieFrames(state, Without::Nothing); }
void BM_ZombieFrame_WithoutAnimation(benchmark::State& state) { ZombieFrames(state, Without::Animation); }
void BM_ZombieFrame_WithoutNavigation(benchmark::State& state) { ZombieFrames(state, Without::Navigation); }
void BM_ZombieFrame_WithoutPhysics(benchmark::State& state) { ZombieFrames(state, Without::Physics); }

#define RH_ZOMBIE_COUNTS Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ZombieFrame)->RH_ZOMBIE_COUNTS;
BENCHMARK(BM_ZombieFrame_WithoutAnimation)->RH_ZOMBIE_COUNTS;
BENCHMARK(BM_ZombieFrame_WithoutNavigation)->RH_ZOMBIE_COUNTS;
BENCHMARK(BM_ZombieFrame_WithoutPhysics)->RH_ZOMBIE_COUNTS;

}  // namespace
