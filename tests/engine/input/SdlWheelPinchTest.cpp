/*
 * Checks how SdlInput turns the mouse wheel into a two-finger pinch. The first turn puts two
 * fingers down, later frames change the distance between them by a factor of 1.1 per notch, and
 * the pair lifts once the wheel has rested or a button is pressed. The fingers appear in the
 * ordinary touch list, so the tests judge the zoom as a game would, from positions and deltas.
 */
#include "InputTestSupport.h"
#include "engine/input/WheelPinch.h"

namespace {

using namespace InputTesting;

// The zoom a two-finger pinch reader works out: finger distance now over finger distance before.
float PinchZoom(const Engine::InputServer& input) {
    // Position minus delta is where a finger was a frame ago. Both touches must exist and have
    // been apart: 118.8 / 108 gives 1.1.
    const Engine::Touch a = input.GetTouch(0), b = input.GetTouch(1);
    return glm::distance(a.position, b.position) /
           glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
}

class WheelPinchTest : public SdlInputTest {
protected:
    // The first finger distance on a 540-wide screen: 0.2 x 540.
    static constexpr float kSpan = 108.0f;
};

TEST_F(WheelPinchTest, TheWheelSpreadsASecondFingerFromOneRestingOnThePointer) {
    Frame({MouseMove({200, 300}), Wheel(1)});
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Began, {200, 300}));
    EXPECT_TRUE(TouchIs(input, 1, 1, TouchPhase::Began, {200 + kSpan, 300})) << "toward the middle";

    // Putting both fingers down already at their final distance would show no zoom, so the notch
    // is held back for one frame.
    Frame();  // the turn of the first frame spreads the fingers now
    const float spread = kSpan * 1.1f;
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Stationary, {200, 300})) << "the pointer's finger rests";
    EXPECT_TRUE(TouchIs(input, 1, 1, TouchPhase::Moved, {200 + spread, 300}, {spread - kSpan, 0}));
    EXPECT_NEAR(PinchZoom(input), 1.1f, 1e-5f);

    Frame();
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Stationary, {200, 300}));
    EXPECT_TRUE(TouchIs(input, 1, 1, TouchPhase::Stationary, {200 + spread, 300}));

    Frame({Wheel(-2)});  // toward the user: the fingers close
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    // The pair is already down, so this turn acts at once: two notches back divide the distance by
    // 1.1 twice, from 118.8 to about 98.2.
    EXPECT_NEAR(PinchZoom(input), 1.0f / 1.21f, 1e-5f);
}

// To the right, the second finger would land at 608, off the 540-pixel screen; to the left it
// lands at 392.
TEST_F(WheelPinchTest, OnTheRightHalfTheSecondFingerGoesLeft) {
    Frame({MouseMove({500, 300}), Wheel(1)});
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Began, {500, 300}));
    EXPECT_TRUE(TouchIs(input, 1, 1, TouchPhase::Began, {500 - kSpan, 300}));
    Frame();
    EXPECT_NEAR(PinchZoom(input), 1.1f, 1e-5f) << "away from the user still spreads";
}

TEST_F(WheelPinchTest, TheFingersLiftAfterTheWheelRestsAndNeverTap) {
    Frame({MouseMove({200, 300}), Wheel(1)});
    const double lastTurn = Engine::Time::RealTime();
    int frames = 0;
    // The limit of 100 frames, about 1.56 seconds, makes a pinch that never lifts fail the test
    // instead of hanging it.
    while (input.GetTouchCount() == 2 && input.GetTouch(0).phase != TouchPhase::Ended && frames < 100) {
        Frame();
        ++frames;
        EXPECT_TRUE(input.GetTaps().empty());
    }
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetTaps().empty());
    // They lift in the first frame at least kIdleSeconds after the last turn.
    EXPECT_GE(Engine::Time::RealTime() - lastTurn, Engine::WheelPinch::kIdleSeconds);
    // One frame earlier the wait was still too short, which pins the lift to a single frame.
    EXPECT_LT(Engine::Time::RealTime() - kFrame - lastTurn, Engine::WheelPinch::kIdleSeconds);
    Frame();
    EXPECT_EQ(input.GetTouchCount(), 0);
}

TEST_F(WheelPinchTest, APressEndsThePinchAndTakesOver) {
    Frame({MouseMove({200, 300}), Wheel(1)});
    Frame();
    Frame({MouseDown({200, 300})});
    ASSERT_EQ(input.GetTouchCount(), 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    // The ending pair still holds ids 0 and 1 in this frame, so the press gets 2 and keeps it once
    // they are free.
    EXPECT_TRUE(TouchIs(input, 2, 2, TouchPhase::Began, {200, 300}));
    Frame();
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_TRUE(TouchIs(input, 0, 2, TouchPhase::Stationary, {200, 300}));
}

// The turn is dropped, not saved: no pinch follows once the button is up.
TEST_F(WheelPinchTest, TheWheelDoesNothingWhileAButtonDrags) {
    Frame({MouseDown({100, 100})});
    Frame({Wheel(3)});
    Frame();
    Frame({MouseUp({100, 100})});
    Frame();
    EXPECT_EQ(input.GetTouchCount(), 0);
}

}  // namespace
