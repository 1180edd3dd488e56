// The late game on the real assets: every track open, four full trains, the last tower model
// spinning its beams, and zombies and bullets held at a count (300 and about 500, then 3 and 10
// times that). Each frame is split into the scene's updates, animation, physics and navigation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectSettings.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ammunition/Ammo.h"
#include "game/ammunition/AmmoPools.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/pools/ZombiePool.h"
#include "game/zombies/Zombie.h"
#include "tests/support/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The moments of a frame the split is measured between.
struct FrameMarks {
    Clock::time_point inputDone, animationStart, physicsStart, physicsDone, navigationDone;
};
FrameMarks g_marks;

/// Notes the time at the start or the end of a frame phase.
class PhaseMark final : public Engine::FrameSystem {
public:
    explicit PhaseMark(Clock::time_point& mark) : _mark(mark) {}
    void RunPhase(Engine::FramePhase) override { _mark = Clock::now(); }

private:
    Clock::time_point& _mark;
};

/// Updates just before the animators (which run after every other component), so the time from
/// here to the physics phase is the animation's.
class AnimationMark final : public Engine::Component {
    RH_COMPONENT(AnimationMark)
protected:
    void Update() override { g_marks.animationStart = Clock::now(); }
};

Engine::PhysicsSettings ProjectPhysics(const Engine::ProjectSettings& project) {
    Engine::PhysicsSettings physics;
    physics.fixedTimeStep = project.fixedTimeStep;
    const int layers = static_cast<int>(project.layers.size());
    for (int a = 0; a < layers; ++a)
        for (int b = 0; b < layers; ++b) physics.SetLayersTouch(a, b, (project.layerTouchMasks[a] >> b) & 1u);
    return physics;
}

/// The game scene of a late save, started, with zombies and bullets topped up every frame.
class LateGame {
public:
    LateGame(int zombies, int bullets)
        : _zombieTarget(zombies),
          _bulletTarget(bullets),
          _assets(RH_SOURCE_DIR "/assets"),
          _animations(_assets.GetRoot()),
          _inputMark(g_marks.inputDone),
          _physicsStartMark(g_marks.physicsStart),
          _physicsDoneMark(g_marks.physicsDone),
          _navigationDoneMark(g_marks.navigationDone) {
        Engine::Runtime& runtime = _game.runtime;
        runtime.AddSystem(Engine::FramePhase::Input, &_inputMark);
        runtime.AddSystem(Engine::FramePhase::Physics, &_physicsStartMark);
        _physics.emplace(runtime, ProjectPhysics(_assets.GetSettings()));
        runtime.AddSystem(Engine::FramePhase::Physics, &_physicsDoneMark);
        _navigation.emplace(runtime);
        runtime.AddSystem(Engine::FramePhase::Navigation, &_navigationDoneMark);
        runtime.SetServer<Engine::AnimationLibrary>(&_animations);
        runtime.SetServer<Engine::PhysicsWorld>(&*_physics);
        runtime.SetServer<Engine::NavWorld>(&*_navigation);

        Engine::Store& store = *_game.store;
        for (const char* key : {"TutorialStatus", "FirstTimePlaying", "WeaponBuildMaxedOut"})
            store.SetInt(key, 1);
        store.SetInt("WeaponIndex", 5);
        store.SetInt("WeaponBuildUpLevel", 6);
        store.SetInt("TrackAmount", 3);
        for (const char* train : {"Small", "Medium", "Large", "SuperLarge"}) store.SetInt(train, 10);
        _Game::Persistent::Inventory::ClearInventory();
        runtime.SetSceneSource(Engine::MakeSceneSource(_assets));
        runtime.LoadScene(4);
        Frame();
        Frame();
        runtime.CreateObject("AnimationMark")->AddComponent<AnimationMark>();
        _Game::Managers::GameManager::Instance()->LevelStart();
        for (int i = 0; i < 120; ++i) Step();  // pools grown, trains at speed
    }

    void Step() {
        TopUp();
        Frame();
    }
    /// Brings zombies and bullets back to their counts (not part of the frame measured).
    void TopUp() {
        TopUpZombies();
        TopUpBullets();
    }
    void Frame() { _game.runtime.Step(1.0 / 60.0); }
    int LiveZombies() const {
        int live = 0;
        for (const auto* zombie : _zombies) live += zombie->IsActiveAndEnabled() ? 1 : 0;
        return live;
    }

private:
    /// Zombies enter at the edge of the field, anywhere around it, and walk in.
    void TopUpZombies() {
        auto* pool = _Game::Pools::Enemy::ZombiePool::Instance();
        for (int live = LiveZombies(); live < _zombieTarget; ++live) {
            _Game::Enemy::Zombie* zombie = pool->Get();
            const float angle = Engine::Random::Range(0.0f, 6.2831853f);
            const float radius = Engine::Random::Range(16.0f, 26.0f);
            const Engine::Vector3 at{radius * std::sin(angle), 0, radius * std::cos(angle)};
            zombie->GetTransform().SetPositionAndRotation(at, Engine::Math::LookRotation(-at));
            zombie->GetSceneObject().SetActive(true);
            Remember(zombie);
        }
    }
    void Remember(_Game::Enemy::Zombie* zombie) {
        for (const auto* known : _zombies)
            if (known == zombie) return;
        _zombies.push_back(zombie);
    }
    /// Bullets beyond what the guns keep in the air, fired across the field at zombie height.
    void TopUpBullets() {
        auto* pool = _Tools::Helpers::GenericObjectPool<_Game::Ammunition::SmallTrainAmmo>::Instance();
        for (int live = _Game::Ammunition::Ammo::AliveCount(); live < _bulletTarget; ++live) {
            auto* bullet = pool->Get();
            const float angle = Engine::Random::Range(0.0f, 6.2831853f);
            const float radius = Engine::Random::Range(6.0f, 24.0f);
            const float heading = Engine::Random::Range(0.0f, 360.0f);
            bullet->GetTransform().SetPositionAndRotation(
                {radius * std::sin(angle), 1.0f, radius * std::cos(angle)},
                Engine::Math::FromEuler({0, heading, 0}));
            bullet->SetSpeed(25);
            bullet->SetLifetime(Engine::Random::Range(0.3f, 1.0f));
            bullet->GetSceneObject().SetActive(true);
        }
    }

    int _zombieTarget;
    int _bulletTarget;
    Testing::GameHarness _game;
    Engine::AssetLibrary _assets;
    Engine::AnimationLibrary _animations;
    PhaseMark _inputMark, _physicsStartMark, _physicsDoneMark, _navigationDoneMark;
    std::optional<Engine::PhysicsWorld> _physics;
    std::optional<Engine::NavWorld> _navigation;
    std::vector<_Game::Enemy::Zombie*> _zombies;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_LateGameFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    LateGame game(300 * scale, 500 * scale);
    double update = 0, animation = 0, physics = 0, navigation = 0, rest = 0;
    long long bullets = 0, zombies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.TopUp();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.Frame();
        const Clock::time_point end = Clock::now();
        update += Ms(g_marks.animationStart - g_marks.inputDone);
        animation += Ms(g_marks.physicsStart - g_marks.animationStart);
        physics += Ms(g_marks.physicsDone - g_marks.physicsStart);
        navigation += Ms(g_marks.navigationDone - g_marks.physicsDone);
        rest += Ms((g_marks.inputDone - start) + (end - g_marks.navigationDone));
        bullets += _Game::Ammunition::Ammo::AliveCount();
        zombies += game.LiveZombies();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_ms"] = update / frames;
    state.counters["animation_ms"] = animation / frames;
    state.counters["physics_ms"] = physics / frames;
    state.counters["navigation_ms"] = navigation / frames;
    state.counters["rest_ms"] = rest / frames;
    state.counters["zombies"] = static_cast<double>(zombies) / frames;
    state.counters["bullets"] = static_cast<double>(bullets) / frames;
}
BENCHMARK(BM_LateGameFrame)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

RH_REGISTER_COMPONENT_ORDER(AnimationMark, Engine::Animator::kExecutionOrder - 1);
