/*
 * Covers the ways a tween ends early: killed by its target, killed through its handle, its target
 * destroyed, or its manager gone. The tests keep Engine::Tween handles and often Calls counters,
 * stop something, then run further frames, so that a value still moving or a completion callback
 * still firing shows up. The fixture supplies the manager for the TweenTest cases, while the
 * TweenWithoutManager cases build a runtime of their own.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace {

using Engine::Ease;
using Engine::Tweens;
using TweenTesting::Calls;
using TweenTesting::Tinted;
using TweenTesting::TweenTest;

TEST_F(TweenTest, KillByTargetStopsAllItsTweensWhereTheyAreWithoutCompleting) {
    Calls done;
    const Engine::Tween move = Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f).OnComplete(done.Action());
    const Engine::Tween scale = Tweens::Scale(A(), {3, 3, 3}, 1.0f).OnComplete(done.Action());
    Calls otherDone;
    Tweens::MoveLocal(B(), {1, 0, 0}, 1.0f).OnComplete(otherDone.Action());
    Run(0.5);
    Tweens::Kill(A());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    Run(1.0);
    // The default out-quad has covered 0.75 at half time: x is 0.75 and the scale 1 + 2 * 0.75 =
    // 2.5. Both must still hold after another second.
    EXPECT_FLOAT_EQ(AX(), 0.75f);
    EXPECT_FLOAT_EQ(A().GetLocalScale().x, 2.5f);
    EXPECT_EQ(done.count, 0);
    // B's tween is the control: a different target, so it runs to its end and completes once.
    EXPECT_FLOAT_EQ(B().GetLocalPosition().x, 1.0f);
    EXPECT_EQ(otherDone.count, 1);
}

TEST_F(TweenTest, KillKeysOnTheTargetObjectNotOnItsOwner) {
    auto* label = a->AddComponent<Tinted>();
    const Engine::Tween fade = Tweens::Fade(*label, 1.0f, 1.0f);
    const Engine::Tween move = Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f);
    // The label sits on the same scene object that the move drives, yet only the fade is keyed by
    // the label.
    Tweens::Kill(*label);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
    Tweens::Kill(*a);  // the scene object keys the tweens of its transform
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, KillThroughTheHandleStopsThatTweenOnly) {
    Calls done;
    const Engine::Tween move = Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f).OnComplete(done.Action());
    const Engine::Tween scale = Tweens::Scale(A(), {3, 3, 3}, 1.0f);
    Run(0.5);
    // Both tweens have the same target, so only the handle can tell them apart; Tweens::Kill(A())
    // would have stopped the scale too.
    move.Kill();
    Run(1.0);
    EXPECT_FLOAT_EQ(AX(), 0.75f);
    EXPECT_EQ(done.count, 0);
    EXPECT_FLOAT_EQ(A().GetLocalScale().x, 3.0f);
    EXPECT_FALSE(scale.IsActive());
}

TEST_F(TweenTest, HandleOfAFinishedTweenDoesNotReachTheTweenReusingItsRecord) {
    // Lasts exactly one frame, so the single step below finishes it and its record is free before
    // the second tween starts.
    const Engine::Tween first = Tweens::MoveLocal(A(), {1, 0, 0}, 0.125f);
    Run(0.125);
    EXPECT_FALSE(first.IsActive());
    const Engine::Tween second = Tweens::MoveLocal(B(), {1, 0, 0}, 1.0f);
    first.Kill();
    // Calls on the stale handle must do nothing. If they reached the second tween, in-quad would
    // put B at 0.25, or the delay would hold it at 0, instead of the 0.75 expected below.
    first.SetEase(Ease::InQuad).SetDelay(5.0f);
    EXPECT_TRUE(second.IsActive());
    Run(0.5);
    EXPECT_FLOAT_EQ(B().GetLocalPosition().x, 0.75f);
}

TEST_F(TweenTest, KillingTwiceBeforeTheNextFrameFreesEachRecordOnce) {
    Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f);
    Tweens::Kill(A());
    // If the second kill freed the record again, the next two tweens could be given the same
    // record and overwrite each other. Different targets and distances make that visible: 0.5 for
    // A and 1.0 for B at half time.
    Tweens::Kill(A());
    const Engine::Tween first = Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    const Engine::Tween second = Tweens::MoveLocal(B(), {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(AX(), 0.5f);
    EXPECT_FLOAT_EQ(B().GetLocalPosition().x, 1.0f);
}

// Kills the tweens of one transform when called.
struct KillWhenDone {
    Engine::Transform* target;
    void Kill() { Tweens::Kill(*target); }
};

// A's tween is started first, and the expected values rely on it being updated first. Its callback
// then kills B's tween while that one is still waiting for its last update, so B neither reaches 1
// nor completes.
TEST_F(TweenTest, CompletionCallbackKillingATweenDueInTheSameFrameStopsIt) {
    KillWhenDone killer{&B()};
    Tweens::MoveLocal(A(), {1, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete(Engine::Action::Bind(&killer, &KillWhenDone::Kill));
    Calls otherDone;
    Tweens::MoveLocal(B(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(otherDone.Action());
    Run(0.5);
    EXPECT_EQ(AX(), 1.0f);
    // The tweens last four frames, and after three of them B is at 0.375 / 0.5 = 0.75.
    EXPECT_FLOAT_EQ(B().GetLocalPosition().x, 0.75f);  // where the previous frame left it
    EXPECT_EQ(otherDone.count, 0);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    Calls done;
    const Engine::Tween move = Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f).OnComplete(done.Action());
    auto* label = b->AddComponent<Tinted>();
    const Engine::Tween fade = Tweens::Fade(*label, 1.0f, 1.0f).OnComplete(done.Action());
    // Moves the same scene object that carries the label, which shows that destroying a component
    // ends that component's tween and not those of its object.
    const Engine::Tween survivor = Tweens::MoveLocal(B(), {1, 0, 0}, 1.0f).OnComplete(done.Action());
    Run(0.25);
    runtime.Destroy(*a);
    runtime.Destroy(*label);  // the component goes; its scene object stays
    Run(2.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FLOAT_EQ(B().GetLocalPosition().x, 1.0f);
    // All three tweens share one counter, so a callback from either destroyed target would raise
    // it above 1.
    EXPECT_EQ(done.count, 1);  // the survivor's only
    EXPECT_FALSE(survivor.IsActive());
}

TEST(TweenWithoutManager, NothingStartsAndTheMistakeIsReported) {
    Engine::Runtime runtime;
    Engine::SceneObject* object = nullptr;
    runtime.CreateSceneNow(4, [&](Engine::Scene& scene) { object = scene.CreateRoot("A"); });
    Engine::LogCounter log;
    // The call still returns a handle, and chaining SetDelay on it has to be harmless although it
    // stands for no tween.
    const Engine::Tween tween = Tweens::MoveLocal(object->GetTransform(), {1, 0, 0}, 1.0f).SetDelay(1);
    EXPECT_FALSE(tween.IsActive());
    // Exactly one error for the whole chain: the setter on the empty handle adds none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    Tweens::Kill(*object);  // stopping needs no manager: there is nothing to stop
    runtime.Step(1.0 / 60);
    EXPECT_EQ(object->GetTransform().GetLocalPosition().x, 0.0f);
}

TEST(TweenWithoutManager, HandleOutlivingItsManagerIsStale) {
    Engine::Runtime runtime;
    Engine::SceneObject* object = nullptr;
    runtime.CreateSceneNow(4, [&](Engine::Scene& scene) { object = scene.CreateRoot("A"); });
    Engine::Tween tween;
    {
        // Lives only to the end of this block, while the runtime, the object and the handle
        // outlive it.
        Engine::TweenManager tweens(runtime);
        tween = Tweens::MoveLocal(object->GetTransform(), {1, 0, 0}, 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_EQ(runtime.GetServer<Engine::TweenManager>(), nullptr);
    EXPECT_FALSE(tween.IsActive());
    // The handle must notice that its manager is gone before it acts; otherwise this would reach
    // into a destroyed object.
    tween.Kill();
    runtime.Step(1.0 / 60);
    EXPECT_EQ(object->GetTransform().GetLocalPosition().x, 0.0f);
}

}  // namespace
