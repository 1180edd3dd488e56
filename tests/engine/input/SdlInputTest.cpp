/*
 * Feeds mouse, finger and resize events to SdlInput and checks the touches, buttons and taps they
 * become. Events gathered in one Frame() call are folded into a single state per touch, so deltas
 * run from frame to frame, not from event to event. Left mouse and fingers share one list of
 * touches with small ids of its own, and the first finger also moves the pointer and holds the
 * left button.
 */
#include "InputTestSupport.h"

namespace {

using namespace InputTesting;
using Engine::PlatformEventType;

TEST_F(SdlInputTest, TheLeftMouseButtonIsTouchZero) {
    // Moving without a button held moves the pointer but makes no touch.
    Frame({MouseMove({50, 50})});
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_EQ(input.GetMousePosition(), Vector2(50, 50));

    Frame({MouseDown({100, 100})});
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Began, {100, 100}));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));

    // Two moves in one frame add up to one: from (100, 100) to (120, 90) is (20, -10).
    Frame({MouseMove({110, 100}), MouseMove({120, 90})});
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Moved, {120, 90}, {20, -10}));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));

    Frame();
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Stationary, {120, 90}));

    Frame({MouseUp({125, 90})});
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Ended, {125, 90}, {5, 0}));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));

    Frame();
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
}

// A touch has one phase per frame, so its end waits for the next frame. The button has separate
// down and up flags and reports both at once, already not held.
TEST_F(SdlInputTest, AClickWithinOneFrameStillBeginsEndsAndTaps) {
    Frame({MouseDown({300, 400}), MouseUp({302, 400})});
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Began, {300, 400}));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(input.GetTaps().empty());

    Frame();
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Ended, {302, 400}, {2, 0}));
    // The tap comes with the Ended phase, at the place of release and not of the press.
    ASSERT_EQ(input.GetTaps().size(), 1u);
    EXPECT_EQ(input.GetTaps()[0], Vector2(302, 400));

    Frame();
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_TRUE(input.GetTaps().empty());
}

TEST_F(SdlInputTest, OtherButtonsAreButtonsOnly) {
    Frame({MouseDown({10, 10}, MouseButton::Right)});
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    Frame({MouseUp({10, 10}, MouseButton::Right)});
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
}

// The platform's ids 77 and 5 become 0 and 1, in the order the fingers came down.
TEST_F(SdlInputTest, FingersAreTouchesInPixelsAndTheFirstDrivesTheMouse) {
    Frame({Finger(PlatformEventType::FingerDown, 77, {0.5f, 0.25f}),
           Finger(PlatformEventType::FingerDown, 5, {0.1f, 0.1f})});
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Began, {270, 240}));
    EXPECT_TRUE(TouchIs(input, 1, 1, TouchPhase::Began, {54, 96}));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.GetMousePosition(), Vector2(270, 240));

    // A mouse press while fingers are down adds no touch.
    Frame({Finger(PlatformEventType::FingerMotion, 77, {0.5f, 0.5f}), MouseDown({1, 1})});
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Moved, {270, 480}, {0, 240}));
    EXPECT_TRUE(TouchIs(input, 1, 1, TouchPhase::Stationary, {54, 96}));
    // The ignored press at (1, 1) does not move the pointer either; it still follows the first
    // finger.
    EXPECT_EQ(input.GetMousePosition(), Vector2(270, 480));

    Frame({Finger(PlatformEventType::FingerUp, 77, {0.5f, 0.5f}), MouseUp({1, 1})});
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Ended, {270, 480}));

    // The freed id goes to the next finger; the one still down keeps its id.
    Frame({Finger(PlatformEventType::FingerDown, 9, {1.0f, 1.0f})});
    ASSERT_EQ(input.GetTouchCount(), 2);
    // The list keeps the order in which touches began, so the new touch comes second although its
    // id is lower.
    EXPECT_TRUE(TouchIs(input, 0, 1, TouchPhase::Stationary, {54, 96}));
    EXPECT_TRUE(TouchIs(input, 1, 0, TouchPhase::Began, {540, 960}));
}

TEST_F(SdlInputTest, AResizeCancelsEveryTouch) {
    Frame({MouseDown({100, 100})});
    Frame({Resized({1080, 1920})});
    // The canceled touch keeps its last position in the old screen's pixels.
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Canceled, {100, 100}));
    EXPECT_EQ(input.GetScreenWidth(), 1080);
    EXPECT_EQ(input.GetScreenHeight(), 1920);
    // The button was never released before the resize, yet its later move and release neither
    // revive the touch nor count as a tap.
    Frame({MouseMove({120, 100}), MouseUp({120, 100})});
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_TRUE(input.GetTaps().empty());
}

TEST_F(SdlInputTest, AFingerPressedAgainWithoutLiftingCancelsItsOldTouch) {
    Frame({Finger(PlatformEventType::FingerDown, 3, {0.5f, 0.5f})});
    Frame({Finger(PlatformEventType::FingerDown, 3, {0.25f, 0.5f})});
    ASSERT_EQ(input.GetTouchCount(), 2);
    // The canceled touch is still listed this frame and holds id 0, so the new one gets 1.
    EXPECT_TRUE(TouchIs(input, 0, 0, TouchPhase::Canceled, {270, 480}));
    EXPECT_TRUE(TouchIs(input, 1, 1, TouchPhase::Began, {135, 480}));
    Frame({Finger(PlatformEventType::FingerUp, 3, {0.25f, 0.5f})});
    ASSERT_EQ(input.GetTouchCount(), 1);
    // The platform's id 3 now stands for the newer touch, so lifting it ends id 1.
    EXPECT_TRUE(TouchIs(input, 0, 1, TouchPhase::Ended, {135, 480}));
}

}  // namespace
