// What an animator does with its controller: triggers, completion, overrides, root motion,
// state across deactivation and scaled time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

const int kShoot = Animator::StringToHash("Shoot");
const int kJam = Animator::StringToHash("Jam");
const int kDeath = Animator::StringToHash("Death");

const Vector3 kBarrelRest{0, 1, 0};

/// Degrees between two rotations.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product of two unit quaternions slightly above 1, where acos gives NaN, hence
    // the cap.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle: for a quarter turn it is 0.707, acos gives
    // 45 degrees, doubled 90.
    return glm::degrees(2.0f * std::acos(dot));
}

// Takes expressions without side effects: both arguments are evaluated again for the message when
// the check fails. A distance equal to the tolerance fails too.
#define EXPECT_VEC_NEAR(actual, expected, tolerance)                                     \
    EXPECT_LT(glm::length((actual) - (expected)), tolerance)                             \
        << "actual (" << (actual).x << ", " << (actual).y << ", " << (actual).z << "), " \
        << "expected (" << (expected).x << ", " << (expected).y << ", " << (expected).z << ")"

// Each test gets its own library and runtime. Animation time moves when a test calls Run, 60
// frames to the second, and not by the clock.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { runtime.SetServer<AnimationLibrary>(&library); }

    /// An object "Gun" with a child "Barrel" (resting at kBarrelRest), animated by `controller`.
    Animator* MakeGun(const std::string& controller) {
        // The scene owns the animator; the pointer is for use while that scene lives. A further
        // call adds a gun without removing the earlier one, which the override test relies on to
        // run two side by side.
        Animator* animator = nullptr;
        runtime.CreateSceneNow(4, [&](Scene& scene) {
            SceneObject* gun = scene.CreateRoot("Gun");
            gun->CreateChild("Barrel")->GetTransform().SetLocalPosition(kBarrelRest);
            animator = gun->AddComponent<Animator>();
            animator->SetController(controller);
        });
        return animator;
    }
    static Transform& Barrel(Animator* animator) { return *animator->GetTransform().Find("Barrel"); }

    void Run(float seconds) {
        // Rounds to whole frames, because a product just under a whole number, cut instead, would
        // lose a frame. 0.2 s is 12 frames, 0.45 s is 27.
        for (int frame = 0, frames = static_cast<int>(std::lround(seconds * 60)); frame < frames; ++frame)
            runtime.Step(1.0 / 60);
    }

    // Declared before the runtime, which is given a pointer to it, so it is destroyed after the
    // runtime.
    AnimationLibrary library{std::filesystem::path(RH_SOURCE_DIR) / "tests/engine/anim/data"};
    Runtime runtime;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipOnceThenReturnsOrHolds) {
    struct Case {
        int trigger;
        const char* playing;
        const char* after;
        Vector3 finalPosition;
        Vector3 finalEuler;
    };
    const Case cases[] = {
        // Shoot ends through its on-complete transition; Idle has no clip, so the last key stays.
        {kShoot, "Shoot", "Idle", {0, 0, -1}, {0, 0, 0}},
        // Jammed has no on-complete transition: it holds its last key.
        {kJam, "Jammed", "Jammed", kBarrelRest, {0, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        Animator* gun = MakeGun("Weapon.json");
        EXPECT_EQ(gun->GetCurrentStateName(), "Idle");
        gun->SetTrigger(c.trigger);
        gun->SetTrigger(c.trigger);  // set twice in a frame: still one play
        Run(0.2f);
        EXPECT_EQ(gun->GetCurrentStateName(), c.playing);
        // The frame that takes the trigger also advances the new state: 12 frames give 0.2 s. A
        // frame lost on entry would leave 0.183.
        EXPECT_NEAR(gun->GetStateTime(), 0.2f, 1e-4f);

        Run(0.5f);
        EXPECT_EQ(gun->GetCurrentStateName(), c.after);
        // 0.7 s after the trigger the 0.5 s shot is over. Its last key is written as it stands, so
        // the position is compared exactly; the rotation is compared as an angle, with a
        // tolerance.
        EXPECT_EQ(Barrel(gun).GetLocalPosition(), c.finalPosition);
        EXPECT_LT(DegreesBetween(Barrel(gun).GetLocalRotation(), Math::FromEuler(c.finalEuler)), 0.01f);

        Run(1.0f);  // nothing plays again
        EXPECT_EQ(gun->GetCurrentStateName(), c.after);
        EXPECT_EQ(Barrel(gun).GetLocalPosition(), c.finalPosition);
    }
}

TEST_F(AnimatorTest, ClipMovesItsChildInBetweenKeys) {
    Animator* gun = MakeGun("Weapon.json");
    gun->SetTrigger(kShoot);
    Run(0.25f);
    EXPECT_VEC_NEAR(Barrel(gun).GetLocalPosition(), Vector3(0, 0, -0.5f), 1e-3f);

    gun->Play("Spinning");  // a looping clip wraps: 1.25 s into a 1 s spin is a quarter turn
    Run(1.25f);
    EXPECT_EQ(gun->GetCurrentStateName(), "Spinning");
    // The state time is the wrapped one, 1.25 - 1 = 0.25, not the time since Play.
    EXPECT_NEAR(gun->GetStateTime(), 0.25f, 1e-3f);
    EXPECT_LT(DegreesBetween(Barrel(gun).GetLocalRotation(), Math::FromEuler({0, 90, 0})), 0.1f);
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndAnUnusedTriggerWaits) {
    Animator* gun = MakeGun("Weapon.json");
    // Jam is set first and still loses: the kind of transition decides, not the order of the
    // calls.
    gun->SetTrigger(kJam);
    gun->SetTrigger(kShoot);
    Run(0.1f);
    EXPECT_EQ(gun->GetCurrentStateName(), "Shoot");
    // Jam only leaves Idle: it stays set through the shot and fires once Idle is back.
    Run(0.45f);
    // 0.55 s after the start: the shot ended at 0.5 s, Idle came back, and the waiting Jam took
    // over from there within the three frames left.
    EXPECT_EQ(gun->GetCurrentStateName(), "Jammed");

    gun->SetTrigger(kShoot);  // an any-state transition also restarts from any state
    Run(0.1f);
    EXPECT_EQ(gun->GetCurrentStateName(), "Shoot");
    EXPECT_NEAR(gun->GetStateTime(), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, AnOverridePlaysTheReplacementClipInTheSameStates) {
    enum class Way { File, Code };
    for (Way way : {Way::File, Way::Code}) {
        SCOPED_TRACE(way == Way::File ? "override file" : "override made in code");
        Animator* plain = MakeGun("Weapon.json");
        Animator* crossbow = MakeGun(way == Way::File ? "CrossbowOverride.json" : "Weapon.json");
        if (way == Way::Code) {
            // The override is made from the controller the gun already has, and the replacement
            // goes in under the name of the clip it replaces. The plain gun shares that controller
            // and must not change.
            std::shared_ptr<AnimatorOverride> override = crossbow->MakeOverride();
            override->SetClip("Shoot", library.LoadClip("CrossbowShoot.json"));
            crossbow->SetOverride(override);
        }
        // The same object for both guns: an override lies over the shared controller and is no
        // copy of it.
        EXPECT_EQ(crossbow->GetController(), plain->GetController());

        plain->SetTrigger(kShoot);
        crossbow->SetTrigger(kShoot);
        Run(0.4f);  // the replacement lasts 0.3 s, the shared clip 0.5 s
        EXPECT_EQ(crossbow->GetCurrentStateName(), "Idle");
        // The replacement's last key, held because Idle has no clip. The plain gun is 0.4 s into
        // 0.5 s, so it has gone 0.8 of its way.
        EXPECT_EQ(Barrel(crossbow).GetLocalPosition(), Vector3(0, 2, 0));
        EXPECT_EQ(plain->GetCurrentStateName(), "Shoot");
        EXPECT_VEC_NEAR(Barrel(plain).GetLocalPosition(), Vector3(0, 0, -0.8f), 1e-3f);
    }
}

TEST_F(AnimatorTest, OverridingAClipTheControllerLacksIsAnError) {
    Animator* gun = MakeGun("Weapon.json");
    std::shared_ptr<AnimatorOverride> override = gun->MakeOverride();
    try {
        // The clip file itself loads, as the test above uses it, so the error is about the name.
        // It is raised at SetClip, before the override is given to the gun.
        override->SetClip("Reload", library.LoadClip("CrossbowShoot.json"));
        FAIL() << "expected an AnimationDataError";
    } catch (const AnimationDataError& error) {
        EXPECT_STREQ(error.what(), "Weapon.json: no clip named \"Reload\" to override");
    }
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenApplied) {
    struct Case {
        const char* state;
        bool applyRootMotion;
        float seconds;
        Vector3 offset;  // in the object's own axes at the start
        Vector3 turn;    // Euler degrees, after the start rotation
    };
    const Case cases[] = {
        {"Dead", true, 1.5f, {0, 0, -2}, {-90, 0, 0}},
        {"Dead", false, 1.5f, {0, 0, 0}, {0, 0, 0}},
        {"Walking", true, 2.5f, {0, 0, 2.5f}, {0, 0, 0}},  // a looping root motion adds up over wraps
        {"Walking", false, 2.5f, {0, 0, 0}, {0, 0, 0}},
    };
    // Neither at the origin nor unturned, so motion added in world axes, or replacing the start
    // instead of adding to it, would miss the expected place.
    const Vector3 start{5, 0, 5};
    const Quaternion facing = Math::FromEuler({0, 90, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.state << (c.applyRootMotion ? " with" : " without") << " root motion");
        Animator* zombie = nullptr;
        runtime.CreateSceneNow(4, [&](Scene& scene) {
            SceneObject* model = scene.CreateRoot("Model");
            model->GetTransform().SetLocalPosition(start);
            model->GetTransform().SetLocalRotation(facing);
            model->CreateChild("Body");
            zombie = model->AddComponent<Animator>();
            zombie->SetController("Zombie.json");
            zombie->SetApplyRootMotion(c.applyRootMotion);
        });
        // Walking needs no trigger: it is the state Zombie.json starts in. The string_view
        // compares text; == on two const char* would compare addresses.
        if (std::string_view(c.state) == "Dead") zombie->SetTrigger(kDeath);
        Run(c.seconds);
        EXPECT_EQ(zombie->GetCurrentStateName(), c.state);
        const Transform& transform = zombie->GetTransform();
        // The offset is turned by the start rotation: walking 2.5 along the object's own z moves
        // it 2.5 along the world's x axis.
        EXPECT_VEC_NEAR(transform.GetLocalPosition(), start + facing * c.offset, 1e-3f);
        EXPECT_LT(DegreesBetween(transform.GetLocalRotation(), facing * Math::FromEuler(c.turn)), 0.05f);
        if (std::string_view(c.state) == "Dead") {  // the children animate either way
            EXPECT_VEC_NEAR(transform.Find("Body")->GetLocalScale(), Vector3(1, 0.5f, 1), 1e-5f);
        }
    }
}

TEST_F(AnimatorTest, KeepingStateWhileInactiveResumesWhereItWas) {
    struct Case {
        bool keepState;
        const char* stateWhenBack;
        Vector3 barrelWhenBack;
        Vector3 barrelLater;
    };
    const Case cases[] = {
        {true, "Shoot", {0, 0, -0.5f}, {0, 0, -1}},
        {false, "Idle", kBarrelRest, kBarrelRest},  // starts over: the barrel is back at rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepState ? "keeping state" : "not keeping state");
        Animator* gun = MakeGun("Weapon.json");
        gun->SetKeepStateOnDisable(c.keepState);
        gun->SetTrigger(kShoot);
        Run(0.25f);
        gun->GetSceneObject().SetActive(false);
        // Longer than the 0.25 s left of the shot, so time counted while inactive would show as a
        // finished shot.
        Run(1.0f);
        gun->GetSceneObject().SetActive(true);
        // Checked before a frame has run: state and pose are already kept, or reset, when
        // SetActive returns.
        EXPECT_EQ(gun->GetCurrentStateName(), c.stateWhenBack);
        EXPECT_VEC_NEAR(Barrel(gun).GetLocalPosition(), c.barrelWhenBack, 1e-3f);
        // Enough for the kept shot to play its last 0.25 s and hold the final key; the gun that
        // started over has no trigger left and stays at rest.
        Run(0.3f);
        EXPECT_EQ(gun->GetCurrentStateName(), "Idle");
        EXPECT_VEC_NEAR(Barrel(gun).GetLocalPosition(), c.barrelLater, 1e-3f);
    }
}

TEST_F(AnimatorTest, AdvancesInScaledTime) {
    Animator* gun = MakeGun("Weapon.json");
    gun->SetTrigger(kShoot);
    Run(0.1f);
    Time::SetTimeScale(0);
    const Vector3 posed = Barrel(gun).GetLocalPosition();
    // Equal positions could not tell an untouched transform from one written again with the same
    // values; the version can.
    const uint32_t version = Barrel(gun).GetVersion();
    Run(1.0f);
    EXPECT_EQ(gun->GetCurrentStateName(), "Shoot");
    EXPECT_NEAR(gun->GetStateTime(), 0.1f, 1e-4f);
    EXPECT_EQ(Barrel(gun).GetVersion(), version) << "time stands still: the pose is left as it is";
    Barrel(gun).SetLocalPosition({5, 5, 5});
    Run(1.0f / 60);
    EXPECT_EQ(Barrel(gun).GetLocalPosition(), posed) << "a barrel moved meanwhile is posed again";
    Time::SetTimeScale(2);
    Run(0.1f);
    // 0.1 s before the stop plus 0.1 s at double speed; the stretch at scale 0 added nothing.
    EXPECT_NEAR(gun->GetStateTime(), 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, MistakesInTheSceneAreReportedNotIgnored) {
    // Has to exist before the scene is made, or the first warning is missed. The numbers expected
    // below are running totals.
    LogCounter log;
    Animator* animator = nullptr;
    runtime.CreateSceneNow(4, [&](Scene& scene) {
        animator = scene.CreateRoot("Gun")->AddComponent<Animator>();  // no "Barrel" child
        animator->SetController("Weapon.json");
    });
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // one warning per missing path, not per curve

    animator->SetTrigger(Animator::StringToHash("Reload"));
    animator->SetTrigger(Animator::StringToHash("Reload"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // an unknown trigger is reported once
    EXPECT_FALSE(animator->Play("Reloading"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    Run(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    try {
        // A wrong controller is an exception, not a warning. The message names the object and the
        // field, since the file is valid in itself and the mistake is in the scene.
        animator->SetController("CrossbowShoot.json");
        FAIL() << "expected an AnimationDataError";
    } catch (const AnimationDataError& error) {
        EXPECT_STREQ(error.what(),
                     "Animator on \"Gun\", field _controller: CrossbowShoot.json: expected a controller or "
                     "override file, not a clip");
    }
}

}  // namespace
}  // namespace Engine
