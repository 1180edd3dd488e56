// The first gun's aim-and-shoot cycle, the shooting animation, the crossbow's arrow and the laser.
#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/ammunition/AmmoPools.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/weapons/Crossbow.h"
#include "game/weapons/LaserGun.h"
#include "game/weapons/SimpleGun.h"
#include "game/weapons/WeaponAnimation.h"
#include "game/weapons/Weapons.h"
#include "game/zombies/WeaponTargetManager.h"
#include "game/zombies/Zombie.h"
#include "tests/game/weapons/WeaponScene.h"

namespace WeaponTests {
namespace {

namespace G = _Game::Gun;
using _Game::Enemy::WeaponTargetManager;

/// Mount/Pivot/Gun with the SimpleGun on Gun and its one point, Muzzle, in front of it.
G::SimpleGun& AddSimpleGun(WeaponScene& world) {
    Engine::SceneObject& mount = *world.scene->CreateRoot("Mount");
    // The mount stands 5 units up, so a target on the ground makes it tilt as well as turn.
    mount.GetTransform().SetPosition({0, 5, 0});
    Engine::SceneObject& gun = *mount.CreateChild("Pivot")->CreateChild("Gun");
    gun.CreateChild("Muzzle")->GetTransform().SetLocalPosition({0, 0, 1});
    auto& simple = *gun.AddComponent<G::SimpleGun>();
    // The shooting point is given by its path and marked as assigned by hand, so the gun has
    // exactly the one point, Muzzle.
    world.Configure(simple,
                    R"({"_shootingPoint": "Mount/Pivot/Gun/Muzzle", "_assignShootingPointsManually": true})");
    return simple;
}

TEST(SimpleGun, SilentWithoutTargetsThenAimsAndFiresAboutEveryOneAndAHalfSeconds) {
    WeaponScene world;
    G::SimpleGun* gun = nullptr;
    // The gun is created inside Build, with the rest of the scene. The pointer is kept outside so
    // that the test can subscribe to it afterwards.
    world.Build([&](Engine::Scene&) { gun = &AddSimpleGun(world); });
    int fired = 0;
    gun->OnWeaponFired.Subscribe(Engine::Action::FromCallable([&] { ++fired; }));
    // Five seconds would hold several shots at the gun's rate, so a count of 0 means it waits for
    // a target and does not merely start late.
    world.Run(5.0f);
    EXPECT_EQ(fired, 0);

    Engine::SceneObject& zombie = *world.game.runtime.CreateObject("Zombie");
    zombie.GetTransform().SetPosition({10, 0, 0});
    // The target list is filled by hand, so this line alone decides when the gun gets something to
    // aim at.
    WeaponTargetManager::Instance()->zombies.push_back(zombie.AddComponent<_Game::Enemy::Zombie>());
    world.Run(0.45f);
    EXPECT_EQ(fired, 0) << "the shot waits for the 0.5 s turn";
    world.Run(0.1f);
    EXPECT_EQ(fired, 1);
    const Engine::Vector3 facing = world.scene->Find("Mount")->GetTransform().Forward();
    // The direction runs from the mount at (0, 5, 0) to the zombie at (10, 0, 0), which gives (10,
    // -5, 0). A dot product above 0.999 leaves the mount less than 2.6 degrees off.
    const Engine::Vector3 toTarget = glm::normalize(Engine::Vector3{10, -5, 0});
    EXPECT_GT(glm::dot(facing, toTarget), 0.999f) << "the mount turned to the target";
    // The three runs add up to 6.0 s after the target came. That lies between the shot at 5.0 and
    // the next one due at 6.5, so a few frames of drift do not change the count.
    world.Run(5.45f);  // shots at 0.5, 2.0, 3.5, 5.0 after the target came
    EXPECT_EQ(fired, 4);
}

TEST(SimpleGun, ATargetThatDiesDuringTheTurnStillDrawsTheShot) {
    WeaponScene world;
    G::SimpleGun* gun = nullptr;
    world.Build([&](Engine::Scene&) { gun = &AddSimpleGun(world); });
    int fired = 0;
    gun->OnWeaponFired.Subscribe(Engine::Action::FromCallable([&] { ++fired; }));
    Engine::SceneObject& zombie = *world.game.runtime.CreateObject("Zombie");
    auto& targets = WeaponTargetManager::Instance()->zombies;
    targets.push_back(zombie.AddComponent<_Game::Enemy::Zombie>());
    world.Run(0.2f);
    // The list is emptied 0.2 s into the 0.5 s turn. The shot is already on its way by then and
    // comes before 0.6 s.
    targets.clear();
    world.Run(0.4f);
    EXPECT_EQ(fired, 1);
    // Three more seconds would hold two further shots at 1.5 s apart, so the unchanged count shows
    // that the gun has fallen silent again.
    world.Run(3.0f);
    EXPECT_EQ(fired, 1);
}

/// Shots as seen by the animator: the "Shoot" trigger moves it out of Idle.
TEST(WeaponAnimation, EveryShotPlaysThisWeaponsOwnClip) {
    WeaponScene world;
    Engine::AnimationLibrary animations(RH_SOURCE_DIR "/tests/engine/anim/data");
    // The library is registered before Build, because the controller and the clip are named by
    // file in there and have to be found.
    world.game.runtime.SetServer<Engine::AnimationLibrary>(&animations);
    G::Turret* turret = nullptr;
    Engine::Animator* animator = nullptr;
    int shots = 0;
    world.Build([&](Engine::Scene& s) {
        Engine::SceneObject& model = *s.CreateRoot("Model");
        model.CreateChild("Barrel");
        animator = model.AddComponent<Engine::Animator>();
        animator->SetController("Weapon.json");
        turret = &world.AddWeapon<G::Turret>(3);
        auto* animation = model.AddComponent<G::WeaponAnimation>();
        world.Configure(*animation, R"({"_shootingClip": "CrossbowShoot.json", "_weapon": "Turret"})");
    });
    turret->OnWeaponFired.Subscribe(Engine::Action::FromCallable([&] { ++shots; }));
    // The clip is replaced in an override that belongs to this animator, so other weapons that use
    // the same controller keep their own clip.
    ASSERT_NE(animator->GetOverride(), nullptr) << "its own copy of the controller";
    EXPECT_EQ(animator->GetOverride()->GetClip(0), animations.LoadClip("CrossbowShoot.json"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // The first volley is due at 0.5 s and 0.52 leaves room for one frame. Three points give three
    // shots.
    world.Run(0.52f);
    EXPECT_EQ(shots, 3);
    // The shot only sets the trigger; one more frame lets the animator act on it and leave Idle.
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Shoot");
}

TEST(Crossbow, TheArrowIsHiddenForThreeTenthsOfEachHalfSecond) {
    WeaponScene world;
    G::Turret* turret = nullptr;
    Engine::SceneObject* arrow = nullptr;
    world.Build([&](Engine::Scene& s) {
        arrow = s.CreateRoot("Arrow");
        turret = &world.AddWeapon<G::Turret>(1);
        world.Configure(*turret->GetSceneObject().AddComponent<G::Crossbow>(), R"({"_arrow": "Arrow"})");
    });
    int hiddenFrames = 0, shownFrames = 0;
    // Running up to the first shot makes the counting start at the beginning of a cycle, without
    // the wait before it, when no shot had hidden the arrow yet.
    world.Run(0.52f);                            // the first shot
    for (int frame = 0; frame < 300; ++frame) {  // five volleys
        world.Step();
        (arrow->IsActiveSelf() ? shownFrames : hiddenFrames)++;
    }
    // Hidden for 0.3 s of each 0.5 s is a share of 0.6, or 180 of the 300 frames. The tolerance of
    // 0.04 allows 12 frames either way for cycles that do not fall on frame borders.
    EXPECT_NEAR(hiddenFrames / 300.0, 0.3 / 0.5, 0.04);
    EXPECT_NEAR(shownFrames / 300.0, 0.2 / 0.5, 0.04);
}

struct LaserCase {
    const char* name;
    bool colliderOffOnDeath;  // build-up level 1
    bool timeStandsStill;     // the beam has met nothing for a while: it still sees what comes in
};

class Laser : public ::testing::TestWithParam<LaserCase> {};

TEST_P(Laser, AZombieInTheBeamDiesAtOnceAndTheBeamPassesOnThroughItsBody) {
    // The stored income of 0.9 comes back below as the reward of the kill, which shows that the
    // laser pays the weapon income.
    WeaponScene world([](Engine::Store& s) { s.SetFloat("WeaponIncome", 0.9f); });
    G::LaserGun* laser = nullptr;
    world.Build([&](Engine::Scene& s) {
        Engine::SceneObject& emitter = *s.CreateRoot("Emitter");
        emitter.GetTransform().SetPosition({0, 1, 0});
        emitter.CreateChild("Beam");
        laser = emitter.AddComponent<G::LaserGun>();
        world.Configure(
            *laser, R"({"_shootingPoint": "Emitter", "_beam": "Emitter/Beam", "_zombieLayer": ["Zombie"]})");
    });
    Engine::Transform& beam = world.scene->Find("Emitter/Beam")->GetTransform();
    world.Step();
    // The beam's length is its z scale, and with nothing in the way it is the full 20.
    EXPECT_FLOAT_EQ(beam.GetLocalScale().z, 20) << "no hit: the whole beam";
    const LaserCase& c = GetParam();
    // The clock stops and three empty frames pass before the zombies come in, so the beam has to
    // find them without any game time going by.
    if (c.timeStandsStill) {
        Engine::Time::SetTimeScale(0);
        world.Step(3);
    }

    TestZombie& zombie = world.AddZombie({0, 0, 12});
    // The flag decides what the beam meets after the kill: a body whose collider is gone, or one
    // that still stands in the way and has to be passed over.
    zombie.disableColliderOnDeath = c.colliderOffOnDeath;
    // At 16 this zombie is within the 20 units of the beam but shadowed by the one at 12, so it
    // can die only after the beam passes the first.
    TestZombie& behind = world.AddZombie({0, 0, 16});
    world.Step();
    ASSERT_EQ(zombie.kills.size(), 1u) << "dead at once";
    EXPECT_FLOAT_EQ(zombie.kills[0].reward, 0.9f);
    EXPECT_EQ(zombie.kills[0].source, KillSource::Laser);
    // The zombie stands at 12 and the beam is cut at about 11.6, at its near side and not at its
    // centre.
    EXPECT_NEAR(beam.GetLocalScale().z, 11.6f, 0.1f) << "the beam ends at what it hits";
    world.Step(5);
    EXPECT_EQ(zombie.kills.size(), 1u) << "its body, still in the beam, is not killed again";
    EXPECT_EQ(behind.kills.size(), 1u) << "the beam passes on to the next one";
}

// The four cases cross both flags, because passing on through a body has to work with either
// collider setting, whether time runs or stands still.
INSTANTIATE_TEST_SUITE_P(BuildUpLevels, Laser,
                         ::testing::Values(LaserCase{"FirstLevelColliderGoes", true, false},
                                           LaserCase{"HigherLevelsColliderStays", false, false},
                                           LaserCase{"FirstLevelWhileTimeStandsStill", true, true},
                                           LaserCase{"HigherLevelsWhileTimeStandsStill", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace WeaponTests
