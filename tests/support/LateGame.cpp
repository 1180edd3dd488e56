/*
 * Brings a game scene to a busy steady state and holds it there under a chosen load. The
 * constructor registers the servers, writes the save, loads the scene and plays it in. After that
 * the caller drives it: Frame does not top up by itself, so TopUp has to come before it whenever
 * the load must hold.
 */
#include "tests/support/LateGame.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/ProjectPhysics.h"
#include "game/ammunition/Ammo.h"
#include "game/ammunition/AmmoPools.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/zombies/ZombiePool.h"
#include "game/zombies/Zombie.h"

namespace Testing {

namespace {

/// Commits the frame's store writes at the end of every frame, as the game does.
class StoreCommit final : public Engine::FrameSystem {
public:
    explicit StoreCommit(Engine::Store& store) : _store(store) {}
    // The phase is ignored because the system is registered for Commit alone.
    void RunPhase(Engine::FramePhase) override { _store.Commit(); }

private:
    Engine::Store& _store;
};

void AddMark(Engine::Runtime& runtime, Engine::FramePhase phase, Engine::FrameSystem* mark) {
    if (mark) runtime.AddSystem(phase, mark);
}

}  // namespace

// Load 3 gives targets of 24 zombies and 120 bullets. Load 1 or less gives 0, so the top-up loops
// never run.
LateGame::LateGame(int load, PhaseMarks marks)
    : _zombieTarget(load > 1 ? load * kZombies : 0),
      _bulletTarget(load > 1 ? load * kBullets : 0),
      _assets(RH_SOURCE_DIR "/assets"),
      _animations(_assets.GetRoot()),
      _sounds(Engine::SoundBank::LoadFolder(_assets.GetRoot())) {
    Engine::Runtime& runtime = _game.runtime;
    _animations.LoadFolder("animations");
    runtime.SetServer<Engine::AnimationLibrary>(&_animations);
    // The optionals delay these constructions to the body, which fixes their order among the marks
    // added around them. The runtime keeps the marks as raw pointers, so they must stay valid
    // while frames are stepped.
    _audio.emplace(_sounds, _device, Engine::AudioServer::kDefaultChannels, &runtime);
    AddMark(runtime, Engine::FramePhase::Input, marks.inputDone);
    AddMark(runtime, Engine::FramePhase::Physics, marks.physicsStart);
    _physics.emplace(runtime, Engine::ProjectPhysics(_assets.GetSettings()));
    AddMark(runtime, Engine::FramePhase::Physics, marks.physicsDone);
    _navigation.emplace(runtime);
    AddMark(runtime, Engine::FramePhase::Navigation, marks.navigationDone);
    runtime.SetServer<Engine::PhysicsWorld>(&*_physics);
    runtime.SetServer<Engine::NavWorld>(&*_navigation);
    _commit = std::make_unique<StoreCommit>(*_game.store);
    runtime.AddSystem(Engine::FramePhase::Commit, _commit.get());

    Engine::Store& store = *_game.store;
    // The save is written before the scene loads, so its objects find it in place when they wake.
    for (const char* key : {"TutorialStatus", "FirstTimePlaying", "WeaponBuildMaxedOut"}) store.SetInt(key, 1);
    store.SetInt("WeaponIndex", 5);
    store.SetInt("WeaponBuildUpLevel", 6);
    store.SetInt("TrackAmount", 3);
    for (const char* train : {"Small", "Medium", "Large", "SuperLarge"}) store.SetInt(train, 10);
    _Game::Persistent::Inventory::ClearInventory();
    runtime.SetSceneSource(Engine::MakeSceneSource(_assets));
    runtime.LoadScene(4);
    // LoadScene completes in a stepped frame, so frames must run before the manager's instance is
    // used.
    Frame();
    Frame();
    _Game::Managers::GameManager::Instance()->LevelStart();
    // 600 frames of 1/60 s make 10 seconds of game time.
    for (int i = 0; i < 600; ++i) {  // pools grown, trains at speed, waves coming in
        TopUp();
        Frame();
    }
}

LateGame::~LateGame() {
    // The runtime has only a raw pointer to this system, and `_commit` is destroyed before
    // `_game`.
    _game.runtime.RemoveSystem(_commit.get());
}

void LateGame::TopUp() {
    TopUpZombies();
    TopUpBullets();
}

void LateGame::Frame() { _game.runtime.Step(1.0 / 60.0); }

int LateGame::LiveZombies() const {
    const auto* pool = _Game::Pools::Enemy::ZombiePool::Instance();
    return static_cast<int>(pool->CreatedCount() - pool->IdleCount());
}

// Zombies enter at the edge of the field, anywhere around it, and walk in.
void LateGame::TopUpZombies() {
    auto* pool = _Game::Pools::Enemy::ZombiePool::Instance();
    // The pool is counted once, then `live` goes up with each zombie taken.
    for (int live = LiveZombies(); live < _zombieTarget; ++live) {
        _Game::Enemy::Zombie* zombie = pool->Get();
        const float angle = Engine::Random::Range(0.0f, 6.2831853f);
        const float radius = Engine::Random::Range(16.0f, 26.0f);
        const Engine::Vector3 at{radius * std::sin(angle), 0, radius * std::cos(angle)};
        // Facing `-at` turns the zombie to the centre; the radius is at least 16, so the direction
        // is never zero. It is placed before being activated, so it does not wake at its old spot.
        zombie->GetTransform().SetPositionAndRotation(at, Engine::Math::LookRotation(-at));
        zombie->GetSceneObject().SetActive(true);
    }
}

// Bullets beyond what the guns keep in the air, fired across the field at zombie height.
void LateGame::TopUpBullets() {
    auto* pool = _Tools::Helpers::GenericObjectPool<_Game::Ammunition::SmallTrainAmmo>::Instance();
    // The count includes the guns' own bullets: with a target of 80 and 50 alive, 30 are added.
    for (int live = _Game::Ammunition::Ammo::AliveCount(); live < _bulletTarget; ++live) {
        auto* bullet = pool->Get();
        const float angle = Engine::Random::Range(0.0f, 6.2831853f);
        const float radius = Engine::Random::Range(6.0f, 24.0f);
        const float heading = Engine::Random::Range(0.0f, 360.0f);
        bullet->GetTransform().SetPositionAndRotation({radius * std::sin(angle), 1.0f, radius * std::cos(angle)},
                                                      Engine::Math::FromEuler({0, heading, 0}));
        bullet->SetSpeed(25);
        // At speed 25 this is a flight of 7.5 to 25 units, and the spread keeps bullets fired
        // together from expiring together.
        bullet->SetLifetime(Engine::Random::Range(0.3f, 1.0f));
        bullet->GetSceneObject().SetActive(true);
    }
}

}  // namespace Testing
