// Bullets in flight: what a contact does, that a flight ends exactly once, how far a bullet goes,
// and the cannon shell's blast.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/effects/Trail.h"
#include "engine/physics/Collider.h"
#include "game/ammunition/AmmoPools.h"
#include "game/weapons/Weapons.h"
#include "tests/game/weapons/WeaponScene.h"

namespace WeaponTests {
namespace {

namespace G = _Game::Gun;
namespace A = _Game::Ammunition;

/// Launches one bullet of `Kind` from `from` along +z, as a weapon does.
template <class Kind>
Kind& Launch(const Engine::Vector3& from, float speed = 30, float lifeTime = 2) {
    Kind& ammo = *_Tools::Helpers::GenericObjectPool<Kind>::Instance()->Get();
    // The identity rotation, written with w first, leaves the bullet pointing along +z.
    ammo.GetTransform().SetPositionAndRotation(from, Engine::Quaternion{1, 0, 0, 0});
    ammo.SetSpeed(speed);
    ammo.SetLifetime(lifeTime);
    ammo.SetIncomeValue(0.5f);
    // Activation comes last, so the flight starts with the position, speed, lifetime and income of
    // this launch. A pooled bullet switched on earlier could begin with the values of its last
    // flight.
    ammo.GetSceneObject().SetActive(true);
    return ammo;
}

// The limit is speed times lifetime: 30 units a second for 2 seconds make 60.
TEST(Flight, WithTheWeaponDefaultsABulletFliesAtMostSixtyUnitsThenGoesBack) {
    WeaponScene world;
    world.Build();
    // AliveCount is shared by all ammunition, so the test compares it with its value before the
    // launch and not with a fixed number.
    const int aliveBefore = A::Ammo::AliveCount();
    auto& bullet = Launch<A::GunAmmo>({0, 1, 0});
    EXPECT_EQ(A::Ammo::AliveCount(), aliveBefore + 1);
    float furthest = 0;
    for (int frame = 0; frame < 150 && bullet.GetSceneObject().IsActiveSelf(); ++frame) {
        world.Step();
        // The position is read only while the bullet is active, since after its return it no
        // longer belongs to the flight.
        if (bullet.GetSceneObject().IsActiveSelf()) furthest = bullet.GetTransform().GetPosition().z;
    }
    EXPECT_FALSE(bullet.GetSceneObject().IsActiveSelf());
    EXPECT_LE(furthest, 60.0f + 1e-3f);
    // The lower bound leaves one unit for the last frame, in which the bullet goes back before its
    // position is read.
    EXPECT_GT(furthest, 59.0f);
    EXPECT_EQ(A::Ammo::AliveCount(), aliveBefore);
    // With the one launched bullet back the pool counts four idle ones. A bullet lost, or queued
    // twice, would change that number.
    EXPECT_EQ(_Tools::Helpers::GenericObjectPool<A::GunAmmo>::Instance()->IdleCount(), 4u);
}

// The tag, the layer and the presence of a killable component vary independently, because each has
// its own say: the layer decides whether the two meet, the other two whether the meeting kills.
struct ContactCase {
    const char* name;
    const char* tag;
    bool killable;
    int layer;
    bool endsThere;  // the layers let the two meet
    int kills;
};

class Contact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contact, ABulletEndsAtWhatItMeetsAndKillsOnlyALivingZombie) {
    const ContactCase& c = GetParam();
    WeaponScene world;
    world.Build();
    Engine::SceneObject& target = *world.game.runtime.CreateObject("Target");
    target.SetTag(c.tag);
    target.SetLayer(c.layer);
    // The target stands 5 units down the path at the bullet's height, and its 2 by 2 face cannot
    // be missed by a small error in aim.
    target.GetTransform().SetPosition({0, 1, 5});
    auto* collider = target.AddComponent<Engine::Collider>();
    collider->SetSize({2, 2, 0.5f});
    collider->SetTrigger(true);
    TestZombie* zombie = c.killable ? target.AddComponent<TestZombie>() : nullptr;

    auto& bullet = Launch<A::MachineGunAmmo>({0, 1, 0});
    world.Run(0.5f);  // 15 units: well past the target
    EXPECT_EQ(bullet.GetSceneObject().IsActiveSelf(), !c.endsThere);
    // Without a killable component there is nothing that could record a kill, so the end of the
    // flight is all there is to check.
    if (!zombie) return;
    // The count is asserted, not just expected, because the lines below read the first kill.
    ASSERT_EQ(static_cast<int>(zombie->kills.size()), c.kills);
    if (c.kills == 0) return;
    EXPECT_FLOAT_EQ(zombie->kills[0].reward, 0.5f);
    EXPECT_EQ(zombie->kills[0].color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(zombie->kills[0].source, KillSource::TowerBullet);
}

// DyingZombie can still be killed as a component but has lost its tag, so it stops the bullet
// without paying. The last case has the right tag and component, yet on layer 0 the bullet flies
// through and is still active after 0.5 s of its 2 s.
INSTANTIATE_TEST_SUITE_P(
    Targets, Contact,
    ::testing::Values(ContactCase{"LivingZombie", "Zombie", true, WeaponScene::kZombieLayer, true, 1},
                      ContactCase{"DyingZombie", "Untagged", true, WeaponScene::kZombieLayer, true, 0},
                      ContactCase{"ZombieWithoutKillable", "Zombie", false, WeaponScene::kZombieLayer, true,
                                  0},
                      ContactCase{"DetectionCircleOnAMeetingLayer", "DetectionCircle", true,
                                  WeaponScene::kGroundLayer, true, 0},
                      ContactCase{"TriggerOnALayerBulletsFlyThrough", "Zombie", true, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Flight, TwoZombiesMetInOneStepCostOneBulletOneKill) {
    WeaponScene world;
    world.Build();
    TestZombie& a = world.AddZombie({0, 0, 5});
    // The two stand 0.1 apart at the same depth, so the bullet touches both in one step and has to
    // settle for one.
    TestZombie& b = world.AddZombie({0.1f, 0, 5});
    auto& bullet = Launch<A::SmallTrainAmmo>({0, 1, 0});
    world.Run(0.5f);
    EXPECT_FALSE(bullet.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(a.kills.size() + b.kills.size(), 1u);
    // Which of the two dies is left open, so the kill is taken from whichever zombie recorded it.
    const auto& kill = a.kills.empty() ? b.kills[0] : a.kills[0];
    EXPECT_EQ(kill.source, KillSource::TrainBullet);
}

TEST(Flight, AReturnedBulletIsNotReturnedAgainByItsLifetime) {
    WeaponScene world;
    world.Build();
    world.AddZombie({0, 0, 3});
    auto& pool = *_Tools::Helpers::GenericObjectPool<A::TurretAmmo>::Instance();
    Launch<A::TurretAmmo>({0, 1, 0});
    world.Run(0.3f);  // ended on the zombie
    // At 30 units a second the zombie at 3 is reached in about 0.1 s, so the bullet is already
    // idle when this count is taken.
    const std::size_t idle = pool.IdleCount();
    world.Run(3.0f);  // past the lifetime it was launched with
    EXPECT_EQ(pool.IdleCount(), idle) << "queued twice, it would later be handed out twice";
}

// Each zombie faces a different way, so the throw can be told apart from one directed away from
// the centre of the blast.
TEST(Shell, ABlastThrowsEveryZombieWithinFiveUnitsOppositeToItsFacing) {
    WeaponScene world;
    world.Build();
    TestZombie& hit = world.AddZombie({0, 0, 6}, {0, 0, -1});
    TestZombie& near = world.AddZombie({3, 0, 6}, {1, 0, 0});
    // The blast selects by layer, not by tag.
    TestZombie& untagged = world.AddZombie({-3, 0, 6}, {0, 0, 1}, "Untagged");
    // This one stands 6.5 units behind the zombie that is hit, out of reach of a blast of radius
    // 5.
    TestZombie& far = world.AddZombie({0, 0, 12.5f}, {0, 0, 1});
    auto& shell = Launch<A::CannonAmmo>({0, 1, 0});
    world.Run(0.5f);
    EXPECT_FALSE(shell.GetSceneObject().IsActiveSelf());

    struct Expect {
        TestZombie* zombie;
        Engine::Vector3 direction;
    };
    // Each expected direction is the facing with its sign turned: the zombie that faces +x is
    // thrown along -x. The force is 20 for all three, whatever their distance from the blast.
    for (const Expect& e : {Expect{&hit, {0, 0, 1}}, Expect{&near, {-1, 0, 0}}, Expect{&untagged, {0, 0, -1}}}) {
        ASSERT_EQ(e.zombie->kills.size(), 1u);
        const auto& kill = e.zombie->kills[0];
        EXPECT_FLOAT_EQ(kill.force, 20);
        EXPECT_NEAR(kill.direction.x, e.direction.x, 1e-4f);
        EXPECT_NEAR(kill.direction.z, e.direction.z, 1e-4f);
        EXPECT_FLOAT_EQ(kill.reward, 0.5f);
        EXPECT_EQ(kill.source, KillSource::Shell);
    }
    EXPECT_TRUE(far.kills.empty());
}

TEST(Shell, ExplodesOnTheGroundAndNotWhenItsLifetimeRunsOut) {
    for (bool ground : {true, false}) {
        WeaponScene world;
        world.Build();
        // Beside the shell's path, so only a blast can reach it.
        TestZombie& zombie = world.AddZombie({2, 0, 11}, {0, 0, 1});
        if (ground) {
            Engine::SceneObject& floor = *world.game.runtime.CreateObject("Ground");
            floor.SetTag("Ground");
            floor.SetLayer(WeaponScene::kGroundLayer);
            floor.GetTransform().SetPosition({0, 0, 10});
            // The block is 2 high and centred on the ground, so its top is at 1, the height at
            // which the shell flies.
            floor.AddComponent<Engine::Collider>()->SetSize({1, 2, 1});
        }
        // In 0.5 s the shell flies 15 units and would end at (0, 1, 15). From there the zombie at
        // (2, 0, 11) is about 4.6 away, within blast range, so its survival shows that running out
        // of time causes no blast.
        auto& shell = Launch<A::CannonAmmo>({0, 1, 0}, 30, 0.5f);
        world.Run(1.0f);
        EXPECT_FALSE(shell.GetSceneObject().IsActiveSelf());
        EXPECT_EQ(zombie.kills.size(), ground ? 1u : 0u) << (ground ? "on the ground" : "lifetime");
    }
}

TEST(Shell, AReusedShellStartsWithoutItsOldTrail) {
    WeaponScene world;
    world.Build();
    auto& shell = Launch<A::CannonAmmo>({0, 1, 0}, 30, 0.3f);
    // The shell goes back to its pool and is not destroyed, so this pointer can still be read
    // after the flight.
    auto* trail = shell.GetSceneObject().GetComponentInChildren<Engine::Trail>();
    ASSERT_NE(trail, nullptr);
    world.Run(0.2f);
    EXPECT_GT(trail->GetPoints().size(), 0u);
    // At 0.4 s the lifetime of 0.3 is over. The trail must be empty already on the idle shell, so
    // the next launch cannot draw a line from the old flight.
    world.Run(0.2f);
    EXPECT_FALSE(shell.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(trail->GetPoints().size(), 0u);
}

}  // namespace
}  // namespace WeaponTests
