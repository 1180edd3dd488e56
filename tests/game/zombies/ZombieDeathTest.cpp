// The zombie and its four deaths: what each pays and shows, how the body moves, the tower gun's
// target list by build-up level, and the zombie that comes back from the pool walking.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/NavAgent.h"
#include "game/defences/Fence.h"
#include "game/effects/EffectPools.h"
#include "game/pools/ZombieValueTextPool.h"
#include "game/toolkit/MaterialPropertyOverride.h"
#include "game/trains/TrainPartCollision.h"
#include "game/zombies/WeaponTargetManager.h"
#include "tests/game/zombies/ZombieWorld.h"
#include "tests/support/FieldPoke.h"

namespace ZombieTests {
namespace {

using _Game::Enemy::KillSource;
using _Game::Enemy::WeaponTargetManager;
using _Game::Enemy::ZombieHealth;
using _Game::Enemy::ZombieTally;

enum class Kind { Reward, Colour, KnockBack, Water };

struct DeathCase {
    const char* name;
    Kind kind;
    bool raisesDeathEffect;
    int splats;
    int splashes;
    bool thrown;  // layer "Default", a solid body under gravity
    bool sinks;   // falls with its collider still a trigger
};

class Deaths : public ::testing::TestWithParam<DeathCase> {};

const Engine::Color kHit{1, 0.2f, 0.1f, 1};

void Kill(ZombieHealth& health, Kind kind, Engine::Vector3 direction = {0, 1, -1}) {
    switch (kind) {
        case Kind::Reward:
            health.Death(0.5f);
            break;
        case Kind::Colour:
            health.Death(0.5f, kHit);
            break;
        case Kind::KnockBack:
            health.Death(4.0f, direction, 0.5f);
            break;
        case Kind::Water:
            health.DeathByWater(0.5f);
            break;
    }
}

TEST_P(Deaths, EachDeathPaysAtOnceShowsItsLabelAndReturnsTheZombieAfterTwoSeconds) {
    const DeathCase& c = GetParam();
    ZombieWorld world("");
    ZombieParts z(world.Spawn({0, 0, 0}));
    world.Step();
    int deathEffects = 0;
    z.health.OnZombieDeathEffect.Subscribe(Engine::Action::FromCallable([&deathEffects] { ++deathEffects; }));
    std::vector<float> paid;
    auto payer = Engine::Delegate<float>::FromCallable([&paid](float reward) { paid.push_back(reward); });
    ZombieHealth::OnZombieDeath.Subscribe(payer);

    Kill(z.health, c.kind);
    ZombieHealth::OnZombieDeath.Unsubscribe(payer);

    EXPECT_EQ(paid, std::vector<float>{0.5f}) << "paid once, at once";
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), 0.5f) << "the ledger heard it";
    EXPECT_EQ(world.CountActive<_Game::Enemy::ZombieValueText>(), 1) << "the label shows at once";
    EXPECT_EQ(deathEffects, c.raisesDeathEffect ? 1 : 0);
    EXPECT_EQ(world.CountActive<_Game::Effects::SplatEffect>(), c.splats);
    EXPECT_EQ(world.CountActive<_Game::Effects::WaterSplash>(), c.splashes);
    EXPECT_TRUE(z.object.CompareTag("Untagged"));
    auto* skin =
        z.object.FindByPath("Model/Head/Skull")->GetComponent<_Tools::Helpers::MaterialPropertyOverride>();
    EXPECT_EQ(skin->GetColorValue("_Color", 0), (Engine::Color{0, 0, 0, 1})) << "dead zombies turn black";
    EXPECT_EQ(z.object.GetLayer(), Engine::Layers::NameToLayer(c.thrown ? "Default" : "Zombie"));
    EXPECT_EQ(!z.body.IsKinematic(), c.thrown || c.sinks);
    EXPECT_EQ(z.collider.IsTrigger(), !c.thrown);
    EXPECT_FALSE(z.object.GetComponent<Engine::NavAgent>()->IsEnabled()) << "a dying zombie stops walking";
    if (c.kind == Kind::Colour) {
        for (const char* path : {"DeathBurst", "DeathChunks"}) {
            auto* particles = z.object.FindByPath(path)->GetComponent<Engine::ParticleSystem>();
            EXPECT_TRUE(particles->IsPlaying()) << path;
            EXPECT_EQ(particles->GetStartColor(), kHit) << path;
        }
    }

    const float startY = z.zombie.GetTransform().GetPosition().y;
    world.StepSeconds(1.0f);
    const float y = z.zombie.GetTransform().GetPosition().y;
    if (c.sinks) {
        EXPECT_LT(y, startY - 1.0f) << "water lets it fall through the ground";
    } else if (c.thrown) {
        EXPECT_GT(y, startY + 0.1f) << "thrown up and back";
    } else {
        EXPECT_NEAR(y, startY, 0.2f) << "it collapses where it stands";
    }
    EXPECT_TRUE(z.object.IsActiveSelf());

    world.StepSeconds(1.02f);
    EXPECT_FALSE(z.object.IsActiveSelf()) << "back in the pool after 2.0 s";
    EXPECT_EQ(_Game::Pools::Enemy::ZombiePool::Instance()->IdleCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Operations, Deaths,
                         ::testing::Values(DeathCase{"Reward", Kind::Reward, true, 1, 0, false, false},
                                           DeathCase{"HitColour", Kind::Colour, true, 0, 0, false, false},
                                           DeathCase{"KnockBack", Kind::KnockBack, false, 0, 0, true, false},
                                           DeathCase{"Water", Kind::Water, true, 0, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
    const char* name;
    int level;
    bool listed;           // entering the detection circle lists the zombie
    bool colliderOnDeath;  // the collider stays on while the zombie dies
};

class TargetList : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TargetList, OnlyTheFirstBuildUpListsZombiesAndDropsThemAtDeath) {
    const LevelCase& c = GetParam();
    ZombieWorld world(R"({"name": "Circle", "tag": "DetectionCircle", "position": [0, 0, 6], "components": [
        {"type": "Collider", "_shape": "Sphere", "_size": [2, 2, 2], "_isTrigger": true}]})",
                      {.buildUpLevel = c.level});
    ZombieParts z(world.Spawn({0, 0, 0}));
    auto& targets = WeaponTargetManager::Instance()->zombies;
    // Walk through the circle twice: out of it, then back in.
    world.StepSeconds(0.1f);
    z.zombie.GetTransform().SetPosition({0, 0, 6});
    world.Step(3);
    z.zombie.GetTransform().SetPosition({0, 0, 10});
    world.Step(3);
    z.zombie.GetTransform().SetPosition({0, 0, 6});
    world.Step(3);
    EXPECT_EQ(targets.size(), c.listed ? 2u : 0u) << "no duplicate check";

    z.health.Death(0.1f, kHit);
    EXPECT_EQ(targets.size(), c.listed ? 1u : 0u) << "one entry removed by a death";
    EXPECT_EQ(z.collider.IsEnabled(), c.colliderOnDeath);
}

INSTANTIATE_TEST_SUITE_P(BuildUpLevels, TargetList,
                         ::testing::Values(LevelCase{"Level1", 1, true, false},
                                           LevelCase{"Level2", 2, false, true},
                                           LevelCase{"Level4", 4, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DyingZombie, TagTestingKillersPassItBy) {
    ZombieWorld world(R"({"name": "Saw", "position": [0, 0, 20], "components": [
        {"type": "Fence", "_fenceCategory": "Saw"}]},
      {"name": "Carriage", "position": [0, 0, 22], "components": [{"type": "TrainPartCollision"}]})");
    ZombieParts z(world.Spawn({0, 0, 0}));
    world.Step();
    z.health.Death(4.0f, {0, 1, -1}, 0.1f);
    ASSERT_EQ(ZombieTally::killed, 1);
    world.Get<_Game::Fence>("Saw").OnTriggerEnter(z.collider);
    world.Get<_Game::Train::TrainPartCollision>("Carriage").OnTriggerEnter(z.collider);
    EXPECT_EQ(ZombieTally::killed, 1);
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), 0.1f);
}

TEST(DyingZombie, TheLaserCanKillItAgainAndEachDeathPaysAndShowsItsLabel) {
    ZombieWorld world("");
    ZombieParts z(world.Spawn({0, 0, 0}));
    world.Step();
    z.health.Death(0.1f, kHit);
    z.health.Death(0.1f, kHit);
    EXPECT_EQ(world.CountActive<_Game::Enemy::ZombieValueText>(), 2);
    EXPECT_FLOAT_EQ(world.game.store->GetFloat("Cash", 0), 0.2f);
    world.StepSeconds(2.02f);
    EXPECT_FALSE(z.object.IsActiveSelf()) << "the earliest removal returns it";
    EXPECT_EQ(_Game::Pools::Enemy::ZombiePool::Instance()->IdleCount(), 4u) << "given back once";
}

std::string KindName(Kind kind) {
    static const char* const names[] = {"Reward", "Colour", "KnockBack", "Water"};
    return names[static_cast<int>(kind)];
}

class Reuse : public ::testing::TestWithParam<Kind> {};

TEST_P(Reuse, AZombieTakenFromThePoolAgainComesBackWalking) {
    ZombieWorld world("");
    ZombieParts z(world.Spawn({0, 0, 0}));
    world.Step();
    Kill(z.health, GetParam());
    world.StepSeconds(2.1f);
    ASSERT_FALSE(z.object.IsActiveSelf());
    // The pool hands out its oldest idle zombies first; take them until this one comes back.
    _Game::Enemy::Zombie* again = nullptr;
    for (int i = 0; i < 4 && again != &z.zombie; ++i) again = &world.Spawn({0, 0, 0});
    ASSERT_EQ(again, &z.zombie);
    EXPECT_TRUE(z.Walking());
    EXPECT_FALSE(z.object.GetComponent<Engine::Animator>()->GetApplyRootMotion());
    world.StepSeconds(1.0f);
    EXPECT_TRUE(z.Walking()) << "nothing left over from the last death switches it back";
    EXPECT_LT(z.zombie.GetTransform().GetPosition().z, -1.0f) << "it walks to the target point";
}

INSTANTIATE_TEST_SUITE_P(AfterEachDeath, Reuse,
                         ::testing::Values(Kind::Reward, Kind::Colour, Kind::KnockBack, Kind::Water),
                         [](const auto& info) { return KindName(info.param); });

}  // namespace
}  // namespace ZombieTests
