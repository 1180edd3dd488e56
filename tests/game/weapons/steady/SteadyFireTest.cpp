// Shots, flights, kills and blasts allocate nothing once the pools have grown: the only frames a
// bullet needs are its lifetime routine's, and those come from the routine pool.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/weapons/Weapons.h"
#include "game/zombies/IKillable.h"
#include "tests/game/weapons/WeaponScene.h"

using TestSupport::Allocations;

namespace WeaponTests {
namespace {

namespace G = _Game::Gun;

/// A zombie that only counts its deaths and stays alive, so the guns keep hitting it.
class CountingZombie final : public Engine::Component, public _Game::Enemy::IKillable {
    RH_COMPONENT(CountingZombie)
public:
    int deaths = 0;
    void Death(float) override { ++deaths; }
    void Death(float, Engine::Color) override { ++deaths; }
    void Death(float, Engine::Vector3, float) override { ++deaths; }
    void DeathByWater(float) override { ++deaths; }
};

TEST(SteadyFire, VolleysFlightsKillsAndBlastsAllocateNothingOnceThePoolsHaveGrown) {
    WeaponScene world;
    world.Build([&](Engine::Scene&) {
        world.AddWeapon<G::MachineGun>(4);
        world.AddWeapon<G::SmallTrainWeapon>(2, {0, 1, 2});
        world.AddWeapon<G::Cannon>(3, {0, 1, -2});
    });
    // A wall of zombies across the line of fire, and space behind it for flights that miss.
    Engine::SceneObject& wall = *world.game.runtime.CreateObject("Wall");
    wall.SetTag("Zombie");
    wall.SetLayer(WeaponScene::kZombieLayer);
    wall.GetTransform().SetPosition({1, 1, 12});
    auto* collider = wall.AddComponent<Engine::Collider>();
    collider->SetSize({2, 1, 0.5f});
    collider->SetTrigger(true);
    auto* zombie = wall.AddComponent<CountingZombie>();

    world.Run(10.0f);  // pools grow to their working size
    const int deathsBefore = zombie->deaths;
    const std::size_t before = Allocations();
    world.Run(5.0f);
    EXPECT_EQ(Allocations() - before, 0u);
    EXPECT_GT(zombie->deaths - deathsBefore, 30) << "the guns were hitting all along";
}

}  // namespace
}  // namespace WeaponTests
