#pragma once
// A headless game scene for zombie and fence tests, written as scene JSON over the real prefabs
// and animations: a temporary assets folder holds the test's scene and links to the game's own
// prefabs, so every test walks the zombie the game ships. Physics, navigation, animation and
// tweens run as in the game; an optional weapon manager lives in a scene of its own.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Layers.h"
#include "engine/data/AssetLibrary.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/Inventory.h"
#include "game/zombies/ZombiePool.h"
#include "game/tower/WeaponManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieTally.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace ZombieTests {

/// The pools, managers, ground and navigation every zombie scene needs, as scene roots.
inline std::string CommonRoots(bool spawnerManager) {
    return std::string(spawnerManager ? R"(
  {"name": "ZombieSpawnerManager", "components": [{"type": "ZombieSpawnerManager", "_targetPoint": "Target"}]},)"
                                      : "") +
           R"(
  {"name": "Managers", "children": [
    {"name": "LoadManager", "components": [{"type": "LoadManager"}]},
    {"name": "WeaponTargetManager", "components": [{"type": "WeaponTargetManager"}]},
    {"name": "FenceUpgradeManager", "components": [{"type": "FenceUpgradeManager"}]},
    {"name": "PlayerScore", "components": [{"type": "PlayerScore"}]}]},
  {"name": "Pools", "children": [
    {"name": "ZombiePool", "components": [{"type": "ZombiePool", "_initialPoolSize": 4, "_objectPrefab": "prefabs/zombies/Zombie.json:Zombie"}]},
    {"name": "ZombieValueTextPool", "components": [{"type": "ZombieValueTextPool", "_initialPoolSize": 2, "_objectPrefab": "prefabs/zombies/ZombieValueText.json:ZombieValueText"}]},
    {"name": "SplatEffectPool", "components": [{"type": "SplatEffectPool", "_initialPoolSize": 2, "_objectPrefab": "prefabs/effects/Splat.json:SplatEffect"}]},
    {"name": "WaterSplashPool", "components": [{"type": "WaterSplashPool", "_initialPoolSize": 2, "_objectPrefab": "prefabs/effects/WaterSplash.json:WaterSplash"}]}]},
  {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
    {"type": "Collider", "_shape": "Box", "_center": [0, -0.5, 0], "_size": [80, 1, 80]},
    {"type": "NavSurface", "_kind": "Walkable", "_center": [0, -0.5, 0], "_size": [40, 1, 40]}]},
  {"name": "Target", "position": [0, 0, -15]})";
}

/// A whole number saved before the scene wakes.
struct StoredInt {
    const char* key;
    int value;
};

struct WorldOptions {
    /// Stored "WeaponBuildUpLevel" before the scene wakes.
    int buildUpLevel = 1;
    /// Whether a weapon manager is there for the spawners to hear.
    bool weaponManager = false;
    /// A spawner manager without spawn points, whose target the zombies walk to; a test that
    /// brings its own says false.
    bool spawnerManager = true;
    /// Further saved values.
    std::vector<StoredInt> stored = {};
};

class ZombieWorld {
public:
    /// Loads a scene of `extraRoots` (JSON objects, comma-separated) beside the common roots; the
    /// zombies walk to "Target" at (0, 0, -15).
    explicit ZombieWorld(const std::string& extraRoots, WorldOptions options = {}) {
        std::filesystem::create_directories(_folder / "scenes");
        const std::filesystem::path real = RH_SOURCE_DIR "/assets";
        std::filesystem::create_directory_symlink(real / "prefabs", _folder / "prefabs");
        std::filesystem::create_directory_symlink(real / "animations", _folder / "animations");
        std::ifstream projectIn(real / "project.json");
        std::string project((std::istreambuf_iterator<char>(projectIn)), {});
        const auto scenes = project.find("\"scenes\"");
        const auto end = project.find(']', scenes);
        project.replace(scenes, end + 1 - scenes, R"("scenes": [{"index": 4, "file": "scenes/Test.json"}])");
        std::ofstream(_folder / "project.json") << project;
        std::ofstream(_folder / "scenes/Test.json")
            << "{\"objects\": [" << CommonRoots(options.spawnerManager) << (extraRoots.empty() ? "" : ",")
            << extraRoots << "]}";

        _assets = std::make_unique<Engine::AssetLibrary>(_folder);
        _animations = std::make_unique<Engine::AnimationLibrary>(_folder);
        game.runtime.SetServer<Engine::AnimationLibrary>(_animations.get());
        game.runtime.SetServer<Engine::PhysicsWorld>(&physics);
        game.runtime.SetServer<Engine::NavWorld>(&navigation);
        game.store->SetInt("WeaponBuildUpLevel", options.buildUpLevel);
        for (const StoredInt& value : options.stored) game.store->SetInt(value.key, value.value);
        _Game::Persistent::Inventory::ClearInventory();
        _Game::Enemy::ZombieTally::Reset();
        game.runtime.SetSceneSource(Engine::MakeSceneSource(*_assets));
        if (options.weaponManager) {
            game.runtime.CreateSceneNow(3, [](Engine::Scene& scene) {
                scene.CreateRoot("WeaponManager")->AddComponent<_Game::Gun::WeaponManager>();
            });
            game.runtime.LoadScene(4, Engine::LoadMode::Additive);
        } else {
            game.runtime.LoadScene(4);
        }
        game.Step(2);  // wake, start, game load
    }
    void Step(int frames = 1) { game.Step(frames); }
    void StepSeconds(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Engine::SceneObject& Find(const std::string& path) const {
        for (const auto& scene : game.runtime.GetLoadedScenes())
            if (Engine::SceneObject* object = scene->Find(path)) return *object;
        throw std::logic_error("no object " + path);
    }
    template <class T>
    T& Get(const std::string& path) const {
        return *Find(path).GetComponent<T>();
    }

    /// A zombie from the pool, standing at `position` facing +z, walking.
    _Game::Enemy::Zombie& Spawn(Engine::Vector3 position) {
        _Game::Enemy::Zombie* zombie = _Game::Pools::Enemy::ZombiePool::Instance()->Get();
        zombie->GetTransform().SetPositionAndRotation(position, Engine::Quaternion{1, 0, 0, 0});
        zombie->GetSceneObject().SetActive(true);
        return *zombie;
    }

    /// Active objects carrying component T anywhere in the loaded scenes.
    template <class T>
    int CountActive() const {
        std::vector<T*> found;
        for (const auto& scene : game.runtime.GetLoadedScenes())
            for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(found);
        return static_cast<int>(found.size());
    }

    Testing::GameHarness game;
    Engine::PhysicsWorld physics{game.runtime};
    Engine::NavWorld navigation{game.runtime};

private:
    Testing::TempDir _scratch{"railhold-zombies"};
    std::filesystem::path _folder = _scratch.Path();
    std::unique_ptr<Engine::AssetLibrary> _assets;
    std::unique_ptr<Engine::AnimationLibrary> _animations;
};

/// Parts of a zombie the tests look at.
struct ZombieParts {
    explicit ZombieParts(_Game::Enemy::Zombie& z)
        : zombie(z),
          object(z.GetSceneObject()),
          health(*z.GetComponent<_Game::Enemy::ZombieHealth>()),
          collider(*z.GetComponent<Engine::Collider>()),
          body(*z.GetComponent<Engine::PhysicsBody>()) {}
    bool Walking() const {
        return object.IsActiveSelf() && object.CompareTag("Zombie") &&
               object.GetLayer() == Engine::Layers::NameToLayer("Zombie") && collider.IsEnabled() &&
               collider.IsTrigger() && body.IsKinematic() && !body.UsesGravity();
    }
    _Game::Enemy::Zombie& zombie;
    Engine::SceneObject& object;
    _Game::Enemy::ZombieHealth& health;
    Engine::Collider& collider;
    Engine::PhysicsBody& body;
};

}  // namespace ZombieTests
