/*
 * Checks when a tween moves and when it completes: loops, delays, the time scale and tweens
 * started from a completion callback. Tests start their tweens, run a known number of 1/8 s frames
 * and compare the value with one worked out from the time passed. The loop rules are a table run
 * through one parameterised test. Times given to Run must be multiples of 1/8 s, since it rounds
 * to whole frames.
 */
#include "TweenFixture.h"
#include "engine/core/Time.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tweens;
using TweenTesting::Calls;
using TweenTesting::TweenTest;

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(AX(), 0.75f);
}

// A local move of x from 0 to 1, looked at some time after it was made.
struct LoopCase {
    const char* name;
    // How many cycles are played; -1 repeats without end.
    int loops;
    LoopType type;
    Ease ease;
    float duration;
    // Seconds run before the checks, counted from the start of the tween.
    double at;
    float expected;
    bool completed;
};

// The time divided by the duration gives the cycle and the place in it. With cycles of 0.1 s,
// 0.125 s is 1.25 cycles, a quarter into the way back, so 0.75. Going back, the time is reversed
// before the ease: out-quad a quarter into the second cycle is OutQuad(0.75) = 0.9375, whereas
// reversing the eased value would give 1 - 0.4375 = 0.5625. At 20.25 cycles an endless yoyo is on
// a forward one, so 0.25.
const LoopCase kLoopCases[] = {
    {"YoyoAtFarEndAfterFirstCycle", 2, LoopType::Yoyo, Ease::Linear, 1, 1.0, 1.0f, false},
    {"YoyoOnTheWayBack", 2, LoopType::Yoyo, Ease::Linear, 1, 1.25, 0.75f, false},
    {"YoyoBackAtStartAfterSecondCycle", 2, LoopType::Yoyo, Ease::Linear, 1, 2.0, 0.0f, true},
    {"YoyoPlaysTheCurveBackwards", 2, LoopType::Yoyo, Ease::OutQuad, 1, 1.25, 0.9375f, false},
    {"YoyoOfThreeEndsAtFarEnd", 3, LoopType::Yoyo, Ease::Linear, 1, 3.0, 1.0f, true},
    {"RestartBeginsAgain", 2, LoopType::Restart, Ease::Linear, 1, 1.25, 0.25f, false},
    {"RestartEndsAtEnd", 2, LoopType::Restart, Ease::Linear, 1, 2.0, 1.0f, true},
    {"FrameLongerThanACycle", 4, LoopType::Yoyo, Ease::Linear, 0.1f, 0.125, 0.75f, false},
    {"FramesLongerThanCyclesFinish", 4, LoopType::Yoyo, Ease::Linear, 0.1f, 0.5, 0.0f, true},
    {"EndlessYoyoNeverCompletes", -1, LoopType::Yoyo, Ease::Linear, 1, 20.25, 0.25f, false},
    {"EndlessRestartNeverCompletes", -1, LoopType::Restart, Ease::Linear, 0.5f, 10.375, 0.75f, false},
    {"ZeroDurationCompletesAtOnce", 1, LoopType::Restart, Ease::Linear, 0, 0.125, 1.0f, true},
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndCompletion) {
    const LoopCase& c = GetParam();
    Calls completed;
    const Engine::Tween tween = Tweens::MoveLocal(A(), {1, 0, 0}, c.duration)
                                    .SetEase(c.ease)
                                    .SetLoops(c.loops, c.type)
                                    .OnComplete(completed.Action());
    Run(c.at);
    EXPECT_NEAR(AX(), c.expected, 1e-5f);
    EXPECT_EQ(tween.IsActive(), !c.completed);
    EXPECT_EQ(completed.count, c.completed ? 1 : 0);
    // Endless and unfinished cases stop here, because their tween would rightly overwrite the
    // position set below.
    if (c.completed) {
        // Done for good: the callback ran once and the value is no longer touched.
        A().SetLocalPosition({5, 0, 0});
        Run(2.0);
        EXPECT_EQ(completed.count, 1);
        EXPECT_EQ(AX(), 5.0f);
    }
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TweenLoops, ::testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayHoldsTheStartValueThenUsesTheRestOfItsFrame) {
    A().SetLocalPosition({2, 0, 0});
    Tweens::MoveLocal(A(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);
    Run(0.25);
    EXPECT_EQ(AX(), 2.0f);
    Run(0.25);  // the delay ends 0.05 s into the second frame of these two
    // Of the 0.5 s passed, 0.3 s were delay, so 0.2 s of the move have run: 2.4. Starting only at
    // the next frame would lose the rest of this one and give 2.25.
    EXPECT_NEAR(AX(), 2.0f + 2.0f * 0.2f, 1e-5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tweens::MoveLocal(A(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25);
    A().SetLocalPosition({3, 0, 0});
    // The delay takes 0.25 s of this and the move runs for 0.5 s, half way from 3 to 4. A start
    // value read when the tween was made would give 2.
    Run(0.75);
    EXPECT_FLOAT_EQ(AX(), 3.5f);
}

struct TimeScaleCase {
    float timeScale;
    float scaledExpected;
    float unscaledExpected;
};

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    // Out-quad moves of 1 s, looked at after 0.25 s of real time.
    const TimeScaleCase cases[] = {
        {0.0f, 0.0f, 0.4375f},
        {1.0f, 0.4375f, 0.4375f},
        {2.0f, 0.75f, 0.4375f},
    };
    for (const TimeScaleCase& c : cases) {
        A().SetLocalPosition({0, 0, 0});
        B().SetLocalPosition({0, 0, 0});
        Engine::Time::SetTimeScale(c.timeScale);
        Tweens::MoveLocal(A(), {1, 0, 0}, 1.0f);
        Tweens::MoveLocal(B(), {1, 0, 0}, 1.0f).SetUnscaled();
        Run(0.25);
        EXPECT_FLOAT_EQ(AX(), c.scaledExpected) << "time scale " << c.timeScale;
        EXPECT_FLOAT_EQ(B().GetLocalPosition().x, c.unscaledExpected) << "time scale " << c.timeScale;
        // Both tweens are still unfinished after 0.25 s or may be; left alive, they would go on
        // writing to the positions that the next case resets.
        Tweens::Kill(A());
        Tweens::Kill(B());
    }
}

// Starts a fade when called: the floating reward label rises, then fades.
struct FadeWhenDone {
    TweenTesting::Tinted* label;
    void Fade() { Tweens::Fade(*label, 1.0f, 1.0f).SetEase(Ease::Linear); }
};

TEST_F(TweenTest, TweenStartedOnCompletionRunsItsWholeDuration) {
    auto* label = a->AddComponent<TweenTesting::Tinted>();
    FadeWhenDone chain{label};
    Tweens::MoveY(A(), 3.0f, 0.5f).OnComplete(Engine::Action::Bind(&chain, &FadeWhenDone::Fade));
    Run(0.5);
    EXPECT_FLOAT_EQ(A().GetPosition().y, 3.0f);
    // The fade was created during the step that ended the move and must not be advanced by that
    // same frame. Counting the frame would show later as 0.625 instead of 0.5.
    EXPECT_EQ(label->GetColor().a, 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(label->GetColor().a, 1.0f);
}

}  // namespace
