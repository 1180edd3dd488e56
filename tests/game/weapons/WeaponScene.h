#pragma once
// A small game scene for the weapons: the income and build-up price lists, the ledger, the
// seven bullet pools and the effect pools, on a physics world whose layers are Default, Zombie,
// Ammo and Ground, with Ammo touching only Zombie and Ground. Test zombies record every death
// with the kill source named at that moment.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/zombies/IKillable.h"
#include "game/zombies/KillSource.h"
#include "tests/support/CodeReferences.h"
#include "tests/support/GameHarness.h"

namespace WeaponTests {

using _Game::Enemy::KillSource;

/// Stands in for a zombie: records every death. Like a dying zombie it drops its tag and leaves
/// the zombie layer, and when `disableColliderOnDeath` is set its collider goes too (the first
/// build-up level).
class TestZombie final : public Engine::Component, public _Game::Enemy::IKillable {
    RH_COMPONENT(TestZombie)
public:
    struct Kill {
        float reward;
        Engine::Color color;
        float force;
        Engine::Vector3 direction;
        KillSource source;
    };
    std::vector<Kill> kills;
    bool disableColliderOnDeath = false;

    void Death(float rewardValue) override { Record({rewardValue, {}, 0, {}, {}}); }
    void Death(float rewardValue, Engine::Color hitColor) override {
        Record({rewardValue, hitColor, 0, {}, {}});
    }
    void Death(float forceValue, Engine::Vector3 direction, float rewardValue) override {
        Record({rewardValue, {}, forceValue, direction, {}});
    }
    void DeathByWater(float rewardValue) override { Record({rewardValue, {}, 0, {}, {}}); }

private:
    void Record(Kill kill);
};

class WeaponScene {
public:
    static constexpr int kZombieLayer = 1;
    static constexpr int kAmmoLayer = 2;
    static constexpr int kGroundLayer = 3;

    /// `storeSetup` writes saved values before the scene wakes.
    explicit WeaponScene(std::function<void(Engine::Store&)> storeSetup = {});
    ~WeaponScene();

    /// Builds the scene; `extra` adds objects to it before it wakes. Runs the first frame.
    void Build(const std::function<void(Engine::Scene&)>& extra = {});
    /// Sets fields of `component` from JSON, references resolved against the scene and prefabs.
    void Configure(Engine::Component& component, std::string_view json);
    void Step(int frames = 1) { game.Step(frames); }
    /// Seconds of game time at 60 frames a second, rounded to frames.
    void Run(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// A zombie at `position` facing `forward`, with a trigger capsule on the zombie layer.
    TestZombie& AddZombie(const Engine::Vector3& position, const Engine::Vector3& forward = {0, 0, 1},
                          std::string_view tag = "Zombie");
    /// A weapon object of class W under a new root at `position` facing +z, with `points` child
    /// shooting points facing +z, spread along x.
    template <class W>
    W& AddWeapon(int points, const Engine::Vector3& position = {0, 1, 0});

    Testing::GameHarness game;
    std::optional<Engine::PhysicsWorld> physics;
    Engine::Scene* scene = nullptr;

private:
    Engine::SceneObject& NewRoot(std::string name);
    void MakePrefabs();

    std::vector<std::unique_ptr<Engine::SceneObject>> _prefabs;
    TestSupport::CodeReferences _references;
};

template <class W>
W& WeaponScene::AddWeapon(int points, const Engine::Vector3& position) {
    Engine::SceneObject& root = NewRoot(std::string(W::StaticClassName()));
    root.GetTransform().SetPosition(position);
    for (int i = 0; i < points; ++i)
        root.CreateChild("Point" + std::to_string(i))
            ->GetTransform()
            .SetLocalPosition({static_cast<float>(i), 0, 0});
    return *root.AddComponent<W>();
}

}  // namespace WeaponTests
