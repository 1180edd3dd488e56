/*
 * Checks that a pooled effect ends itself once its particle system's duration has passed and goes
 * back to the pool it came from. The fixture builds a template with a duration of 1.5 s and a pool
 * of two clones; Play takes a clone and activates it, which starts its time. The last test plays
 * an effect with no pool in the scene.
 */
#include <gtest/gtest.h>

#include "game/effects/EffectPools.h"
#include "tests/support/FieldPoke.h"
#include "tests/support/GameHarness.h"

using _Game::Effects::PoofEffect;
using _Game::Pools::Effects::PoofEffectPool;

namespace {
struct Effects : ::testing::Test {
    Testing::GameHarness h;
    // Stays outside the scene and serves only as the pool's prefab, so it has to last as long as
    // the fixture.
    Engine::SceneObject templ{"Poof"};
    PoofEffectPool* pool = nullptr;
    void SetUp() override {
        auto* particles = templ.AddComponent<Engine::ParticleSystem>();
        Testing::FieldPoke::Set(*particles, "_duration", 1.5f);
        auto* effect = templ.AddComponent<PoofEffect>();
        h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
            pool = s.CreateRoot("Pool")->AddComponent<PoofEffectPool>();
            Testing::FieldPoke::Set(*pool, "_objectPrefab", effect);
            Testing::FieldPoke::Set(*pool, "_initialPoolSize", 2);
        });
    }
    PoofEffect* Play() {
        PoofEffect* effect = pool->Get();
        effect->GetSceneObject().SetActive(true);
        return effect;
    }
};
}  // namespace

TEST_F(Effects, ReturnsToItsPoolAfterItsDurationOfGameTime) {
    PoofEffect* a = Play();
    PoofEffect* b = Play();
    // 74 steps make 1.48 s, just short of the duration; two more reach 1.52 s.
    h.Step(74, 0.02);
    EXPECT_TRUE(a->GetSceneObject().IsActiveSelf());
    h.Step(2, 0.02);
    EXPECT_FALSE(a->GetSceneObject().IsActiveSelf()) << "1.5 s after activation";
    EXPECT_FALSE(b->GetSceneObject().IsActiveSelf()) << "each returns after its own duration";
    EXPECT_EQ(pool->IdleCount(), 2u);
}

TEST_F(Effects, FollowsTheGameSpeedAndRestartsItsFullDurationWhenReused) {
    Engine::Time::SetTimeScale(2);
    PoofEffect* a = Play();
    h.Step(38, 0.02);  // 0.76 s of real time is 1.52 s of game time
    EXPECT_FALSE(a->GetSceneObject().IsActiveSelf());
    Engine::Time::SetTimeScale(1);
    // Takes the clone that was idle all along, so that the next Get has to hand back the one that
    // has just finished.
    pool->Get();  // the other idle clone
    PoofEffect* again = Play();
    ASSERT_EQ(again, a);
    // One second into the second run. Had the 1.52 s of the first run been kept, the effect would
    // already be over.
    h.Step(50, 0.02);
    EXPECT_TRUE(a->GetSceneObject().IsActiveSelf()) << "a fresh 1.5 s";
}

TEST(EffectWithoutPool, EndsAfterItsDurationAndSaysWhichPoolIsMissing) {
    Testing::GameHarness h;
    PoofEffect* effect = nullptr;
    h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
        Engine::SceneObject* poof = s.CreateRoot("Poof");
        Testing::FieldPoke::Set(*poof->AddComponent<Engine::ParticleSystem>(), "_duration", 0.5f);
        effect = poof->AddComponent<PoofEffect>();
    });
    h.Step(30, 0.02);
    EXPECT_FALSE(effect->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(h.Logged("No instance of PoofEffectPool found!"));
}
