/*
 * Checks an object pool that hands out clones of a template and takes them back in a queue. Pooled
 * counts how often it is enabled and disabled, and PooledPool opens the size and the template of
 * the pool to the tests. Make must come first in each test, since it creates the pool and
 * configures it. Growth happens inside Get, when no idle object is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/GenericObjectPool.h"
#include "tests/support/GameHarness.h"

namespace {
class Pooled final : public Engine::Component {
    RH_COMPONENT(Pooled)
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class PooledPool final : public _Tools::Helpers::GenericObjectPool<Pooled> {
    RH_COMPONENT(PooledPool)
public:
    // Sets the fields a scene would normally fill in, and has to run before the first Get, which
    // makes the clones.
    void Configure(int size, Pooled* prefab) {
        _initialPoolSize = size;
        _objectPrefab = prefab;
    }
};

struct Pool : ::testing::Test {
    Testing::GameHarness h;
    Engine::SceneObject templ{"Template"};
    PooledPool* pool = nullptr;
    void Make(int size) {
        auto* prefab = templ.AddComponent<Pooled>();
        h.runtime.CreateSceneNow(
            4, [&](Engine::Scene& s) { pool = s.CreateRoot("Pool")->AddComponent<PooledPool>(); });
        pool->Configure(size, prefab);
    }
};
}  // namespace

RH_REGISTER_COMPONENT(Pooled);
RH_REGISTER_COMPONENT(PooledPool);

TEST_F(Pool, GrowsByItsInitialSizeOnlyWhenEmpty) {
    Make(5);
    Pooled* first = pool->Get();
    EXPECT_EQ(pool->IdleCount(), 4u);
    for (int i = 0; i < 4; ++i) pool->Get();
    EXPECT_EQ(pool->IdleCount(), 0u);
    // All five are out, so the pool grows by five, hands out one and keeps four.
    pool->Get();
    EXPECT_EQ(pool->IdleCount(), 4u) << "the sixth take makes five more";
    EXPECT_FALSE(first->GetSceneObject().IsActiveSelf()) << "handed out inactive";
    EXPECT_EQ(first->enables, 1) << "a clone of an active template enables once, then disables";
    EXPECT_EQ(first->disables, 1);
}

TEST_F(Pool, ReuseIsFirstInFirstOut) {
    // With a size of 1 each of the two takes below makes its own clone.
    Make(1);
    Pooled* a = pool->Get();
    Pooled* b = pool->Get();
    a->GetSceneObject().SetActive(true);
    pool->ReturnToPool(a);
    pool->ReturnToPool(b);
    EXPECT_FALSE(a->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->Get(), b);
}

TEST_F(Pool, OrderHoldsWhileTheIdleObjectsGoRoundAndWhenThePoolGrowsMidway) {
    Make(3);
    std::vector<Pooled*> order{pool->Get(), pool->Get(), pool->Get()};
    for (Pooled* p : order) pool->ReturnToPool(p);
    for (int round = 0; round < 20; ++round) {  // the oldest idle object comes out and goes to the back
        Pooled* p = pool->Get();
        // Three objects go round, so round 4 must give order[1] again. One is always returned
        // before the next take, so the pool never grows here.
        ASSERT_EQ(p, order[round % 3]);
        pool->ReturnToPool(p);
    }
    Pooled* first = pool->Get();
    Pooled* second = pool->Get();
    pool->Get();
    Pooled* grown = pool->Get();  // empty: three new clones
    pool->ReturnToPool(second);
    pool->ReturnToPool(first);
    // Growing made three and handed out one, which leaves two; the two returned objects queue
    // behind them.
    EXPECT_EQ(pool->IdleCount(), 4u);
    EXPECT_NE(pool->Get(), first);  // the two clones left from growing come first
    EXPECT_NE(pool->Get(), grown);
    EXPECT_EQ(pool->Get(), second);
    EXPECT_EQ(pool->Get(), first);
}

TEST_F(Pool, ASizeBelowOneStillHandsOutAnObject) {
    // A size of 0 would add nothing when the pool grows, so at least one clone has to be made.
    Make(0);
    EXPECT_NE(pool->Get(), nullptr);
}

TEST_F(Pool, AnIdleCloneThatWasDestroyedIsPassedOverNotHandedOut) {
    Make(1);
    Pooled* gone = pool->Get();
    Pooled* kept = pool->Get();
    pool->ReturnToPool(gone);
    pool->ReturnToPool(kept);
    h.runtime.Destroy(gone->GetSceneObject());
    // The destruction takes effect in this frame, while the pool still has the object in its
    // queue.
    h.runtime.Step(1.0 / 60);
    EXPECT_EQ(pool->Get(), kept);
    EXPECT_EQ(pool->IdleCount(), 0u);
    // Two takes at the start and one after the destruction make 3; the object that was passed over
    // adds nothing.
    EXPECT_EQ(pool->TakenCount(), 3u) << "only objects handed out count";
}
