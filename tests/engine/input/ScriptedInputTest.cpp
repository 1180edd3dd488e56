/*
 * Plays short JSON scripts through ScriptedInput and checks what a game would read in each frame.
 * A script line names the frame it applies to, so the number of Frame() calls before a check
 * decides which line is being tested. Between lines, touches rest and keys, axes and screen size
 * keep their values, while taps and wheel turns belong to their own frame. The last tests read the
 * same state through the static Engine::Input, with and without a server behind it.
 */
#include "InputTestSupport.h"

#include <fmt/format.h>

#include <climits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using namespace InputTesting;

// The script has no line for frame 3, so frame 4's delta is taken from the resting place: 130 -
// 110 = 20. An ended touch is still listed in the frame it ends and is gone in the next.
TEST_F(ScriptedInputTest, ADragIsReplayedFrameByFrameWithItsDeltas) {
    Play(R"({"frame": 1, "touches": [{"id": 0, "x": 100, "y": 200, "phase": "Began"}]}
{"frame": 2, "touches": [{"id": 0, "x": 110, "y": 190, "phase": "Moved"}]}
{"frame": 4, "touches": [{"id": 0, "x": 130, "y": 190, "phase": "Ended"}]}
)");
    Frame();
    EXPECT_EQ(input->GetTouchCount(), 1);
    EXPECT_TRUE(TouchIs(*input, 0, 0, TouchPhase::Began, {100, 200}));
    Frame();
    EXPECT_TRUE(TouchIs(*input, 0, 0, TouchPhase::Moved, {110, 190}, {10, -10}));
    Frame();  // no line: the finger rests where it was
    EXPECT_TRUE(TouchIs(*input, 0, 0, TouchPhase::Stationary, {110, 190}));
    Frame();
    EXPECT_TRUE(TouchIs(*input, 0, 0, TouchPhase::Ended, {130, 190}, {20, 0}));
    Frame();
    EXPECT_EQ(input->GetTouchCount(), 0);
    // Frame 5 lies past the last line, and no touch is left.
    EXPECT_TRUE(input->IsFinished());
}

TEST_F(ScriptedInputTest, PhasesCanBeLeftOutAndDeltasGiven) {
    // Without a phase a touch begins, then moves or rests by its position; a given delta wins.
    Play(R"({"frame": 1, "touches": [{"id": 3, "x": 10, "y": 10}, {"id": 1, "x": 50, "y": 50}]}
{"frame": 2, "touches": [{"id": 3, "x": 10, "y": 10}, {"id": 1, "x": 60, "y": 50}]}
{"frame": 3, "touches": [{"id": 3, "x": 20, "y": 10, "dx": 4, "dy": 5}, {"id": 1, "x": 60, "y": 50, "phase": "Canceled"}]}
)");
    Frame();
    // Touches are listed in the order they began, not by id, so id 3 stays at index 0 ahead of id
    // 1.
    EXPECT_TRUE(TouchIs(*input, 0, 3, TouchPhase::Began, {10, 10}));
    EXPECT_TRUE(TouchIs(*input, 1, 1, TouchPhase::Began, {50, 50}));
    Frame();
    EXPECT_TRUE(TouchIs(*input, 0, 3, TouchPhase::Stationary, {10, 10}));
    EXPECT_TRUE(TouchIs(*input, 1, 1, TouchPhase::Moved, {60, 50}, {10, 0}));
    Frame();
    // The positions alone would give a delta of (10, 0); the line's dx and dy replace it.
    EXPECT_TRUE(TouchIs(*input, 0, 3, TouchPhase::Moved, {20, 10}, {4, 5}));
    EXPECT_TRUE(TouchIs(*input, 1, 1, TouchPhase::Canceled, {60, 50}));
    Frame();
    EXPECT_EQ(input->GetTouchCount(), 1);
    // With no line for frame 4 the given delta does not linger: the touch rests with a delta of
    // zero.
    EXPECT_TRUE(TouchIs(*input, 0, 3, TouchPhase::Stationary, {20, 10}));
}

// The wheel needs two neighbouring ids, and an id counts as used wherever it stands in the script,
// even if its touch has long ended.
TEST(ScriptedWheel, ItsFingersTakeTheLowestTwoIdsInARowTheScriptNeverUses) {
    struct Case {
        std::vector<int> ids;  // the script's touch ids, each down and up before the wheel turns
        int first;
    };
    // With {0, 2}, id 1 is free but its neighbour 2 is not, so the pair is 3 and 4. The INT_MAX
    // cases rule out simply counting on from the highest id, which would overflow.
    const Case cases[] = {{{0}, 1},         {{0, 2}, 3},       {{1}, 2},
                          {{3, 7}, 0},      {{0, 1, 2, 5}, 3}, {{INT_MAX}, 0},
                          {{0, INT_MAX - 1, INT_MAX}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        std::string script;
        int frame = 1;
        for (const int id : c.ids) {
            // Doubled braces come out of fmt as single ones, and the newline separates one script
            // line from the next.
            script += fmt::format(R"({{"frame": {}, "touches": [{{"id": {}, "x": 1, "y": 1}}]}})", frame++, id) + "\n";
            script += fmt::format(R"({{"frame": {}, "touches": [{{"id": {}, "x": 1, "y": 1, "phase": "Ended"}}]}})",
                                  frame++, id) +
                      "\n";
        }
        // Each id took two frames, so the wheel turns in frame 2n + 1: with {0, 2} that is frame
        // 5. The last finger ended a frame earlier and is no longer listed, which leaves just the
        // wheel's pair.
        script += fmt::format(R"({{"frame": {}, "wheel": {{"x": 200, "y": 300, "notches": 1}}}})", frame);
        Engine::Runtime runtime;
        Engine::ScriptedInput input(runtime, Engine::InputScript::Parse(script, "test.jsonl"), {540, 960},
                                    HorizontalAxis());
        for (int f = 0; f < frame; ++f) runtime.Step(kFrame);
        ASSERT_EQ(input.GetTouchCount(), 2);
        EXPECT_EQ(input.GetTouch(0).fingerId, c.first);
        EXPECT_EQ(input.GetTouch(1).fingerId, c.first + 1);
    }
}

// Id 1 is free, but 0 and 2 both occur in the script, so the wheel's pair becomes 3 and 4. The 0
// counts although its finger only comes down in frame 5, after the pair.
TEST_F(ScriptedInputTest, TheWheelPinchesAboutItsPointerWithIdsAboveTheScriptsAndYieldsToAFinger) {
    Play(R"({"frame": 1, "touches": [{"id": 2, "x": 1, "y": 1}]}
{"frame": 2, "touches": [{"id": 2, "x": 1, "y": 1, "phase": "Ended"}], "wheel": {"x": 200, "y": 300, "notches": 1}}
{"frame": 3, "wheel": {"x": 200, "y": 300, "notches": 2}}
{"frame": 5, "touches": [{"id": 0, "x": 50, "y": 60}]}
)");
    Frame();
    Frame();
    // Three touches: the script's id 2 in its last frame, then the new pair. The second finger
    // starts 0.2 x 540 = 108 pixels from the pointer.
    ASSERT_EQ(input->GetTouchCount(), 3);
    EXPECT_TRUE(TouchIs(*input, 1, 3, TouchPhase::Began, {200, 300})) << "above the script's id 2";
    EXPECT_TRUE(TouchIs(*input, 2, 4, TouchPhase::Began, {308, 300}));
    Frame();
    EXPECT_TRUE(TouchIs(*input, 0, 3, TouchPhase::Stationary, {200, 300}));
    const Engine::Touch second = input->GetTouch(1);
    EXPECT_EQ(second.phase, TouchPhase::Moved);
    // The notch of frame 2 only put the fingers down, so it is applied here together with the two
    // of frame 3: 108 x 1.331 = 143.748 pixels.
    EXPECT_NEAR(second.position.x - 200, 108 * 1.1f * 1.1f * 1.1f, 1e-3f) << "three notches so far";
    Frame();
    Frame();
    ASSERT_EQ(input->GetTouchCount(), 3);
    // The pair ends in the same frame the finger begins, and is listed first because it began
    // earlier.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended) << "the finger lifts the wheel's pair";
    EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(TouchIs(*input, 2, 0, TouchPhase::Began, {50, 60}));
}

TEST_F(ScriptedInputTest, AFingerIdIsFreeAgainTheFrameAfterItEnds) {
    Play(R"({"frame": 1, "touches": [{"id": 0, "x": 1, "y": 1}]}
{"frame": 2, "touches": [{"id": 0, "x": 1, "y": 1, "phase": "Ended"}]}
{"frame": 3, "touches": [{"id": 0, "x": 300, "y": 400}]}
)");
    Frame();
    Frame();
    Frame();
    // Began with no delta shows a new touch; had id 0 still been held, this would be a move of
    // (299, 399).
    EXPECT_TRUE(TouchIs(*input, 0, 0, TouchPhase::Began, {300, 400}));
}

TEST_F(ScriptedInputTest, TheFirstFingerDrivesTheLeftMouseButton) {
    Play(R"({"frame": 1, "touches": [{"id": 0, "x": 100, "y": 100}]}
{"frame": 2, "touches": [{"id": 0, "x": 150, "y": 120}, {"id": 1, "x": 400, "y": 400}]}
{"frame": 3, "touches": [{"id": 0, "x": 150, "y": 120, "phase": "Ended"}]}
{"frame": 4, "touches": [{"id": 1, "x": 400, "y": 400, "phase": "Ended"}]}
)");
    struct Expected {
        bool held, down, up;
        Vector2 pointer;
    };
    // The second finger never takes over the button, even after the first lifts.
    const Expected frames[] = {
        {true, true, false, {100, 100}},
        {true, false, false, {150, 120}},
        {false, false, true, {150, 120}},
        {false, false, false, {150, 120}},
    };
    for (const Expected& expected : frames) {
        Frame();
        // Set after Frame(), so a failure names the frame just played.
        SCOPED_TRACE("frame " + std::to_string(Engine::Time::FrameCount()));
        EXPECT_EQ(input->GetMouseButton(MouseButton::Left), expected.held);
        EXPECT_EQ(input->GetMouseButtonDown(MouseButton::Left), expected.down);
        EXPECT_EQ(input->GetMouseButtonUp(MouseButton::Left), expected.up);
        EXPECT_EQ(input->GetMousePosition(), expected.pointer);
    }
}

// Left and D pull the axis opposite ways, so frame 3 gives -1 + 1 = 0. In frame 4 the scripted
// 0.25 overrides the held D, and the empty axes of frame 5 hand the axis back to the keys, giving
// 1.
TEST_F(ScriptedInputTest, KeysAxesAndScreenHoldUntilALineChangesThem) {
    Play(R"({"frame": 1, "keys": ["Left"]}
{"frame": 3, "keys": ["Left", "D"], "screen": [1080, 1920]}
{"frame": 4, "keys": ["D"], "axes": {"Horizontal": 0.25}}
{"frame": 5, "axes": {}}
{"frame": 6, "keys": []}
)");
    struct Expected {
        float axis;
        bool leftHeld, leftDown, dDown;
        int width;
    };
    const Expected frames[] = {
        {-1, true, true, false, 540},     {-1, true, false, false, 540}, {0, true, false, true, 1080},
        {0.25f, false, false, false, 1080}, {1, false, false, false, 1080}, {0, false, false, false, 1080},
    };
    for (const Expected& expected : frames) {
        Frame();
        SCOPED_TRACE("frame " + std::to_string(Engine::Time::FrameCount()));
        EXPECT_EQ(input->GetAxis("Horizontal"), expected.axis);
        EXPECT_EQ(input->GetKey(Key::Left), expected.leftHeld);
        EXPECT_EQ(input->GetKeyDown(Key::Left), expected.leftDown);
        EXPECT_EQ(input->GetKeyDown(Key::D), expected.dDown);
        EXPECT_EQ(input->GetScreenWidth(), expected.width);
    }
    // The loop stopped in frame 6, whose empty key list releases D.
    EXPECT_TRUE(input->GetKeyUp(Key::D));
}

TEST_F(ScriptedInputTest, LinesOfFramesAlreadyGoneAreSkippedAndLogged) {
    // Two steps before the script is loaded put frame 1 in the past, and the next Frame() plays
    // frame 3.
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    // Counting starts before Play(), so the error is caught whether it is logged on loading or on
    // playing.
    Engine::LogCounter log;
    Play(R"({"frame": 1, "touches": [{"id": 0, "x": 1, "y": 1}]}
{"frame": 3, "touches": [{"id": 0, "x": 1, "y": 1, "phase": "Ended"}], "taps": [[5, 5]]}
)");
    Frame();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    // Frame 3 is played as written, although its touch never began here.
    ASSERT_EQ(input->GetTaps().size(), 1u);
    EXPECT_TRUE(TouchIs(*input, 0, 0, TouchPhase::Ended, {1, 1}));
}

TEST_F(ScriptedInputTest, TheInputFacadeReadsTheCurrentServer) {
    // Nothing here passes the input to Engine::Input: building it on the runtime is enough for the
    // static calls to find it.
    Play(R"({"frame": 1, "touches": [{"id": 0, "x": 7, "y": 8}], "keys": ["Right"], "taps": [[1, 2]]})");
    Frame();
    EXPECT_EQ(Engine::Input::GetTouchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).position, Vector2(7, 8));
    EXPECT_TRUE(Engine::Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(Engine::Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Key::Right));
    EXPECT_EQ(Engine::Input::GetScreenWidth(), 540);
    EXPECT_EQ(Engine::Input::GetScreenHeight(), 960);
    ASSERT_EQ(Engine::Input::GetTaps().size(), 1u);
    EXPECT_EQ(Engine::Input::GetTaps()[0], Vector2(1, 2));
    // One touch means index 0 is the last valid one; asking past it throws instead of returning an
    // empty touch.
    EXPECT_THROW(Engine::Input::GetTouch(1), std::out_of_range);
}

// A plain TEST, because the fixture would already bring a runtime and the first check needs none
// to exist.
TEST(InputFacade, WithoutAServerNobodyTouchesAnything) {
    auto expectNoInput = [] {
        EXPECT_EQ(Engine::Input::GetTouchCount(), 0);
        EXPECT_THROW(Engine::Input::GetTouch(0), std::out_of_range);
        EXPECT_FALSE(Engine::Input::GetMouseButton(MouseButton::Left));
        EXPECT_EQ(Engine::Input::GetAxis("Horizontal"), 0.0f);
        EXPECT_FALSE(Engine::Input::GetKey(Key::Left));
        EXPECT_EQ(Engine::Input::GetScreenWidth(), 0);
        EXPECT_TRUE(Engine::Input::GetTaps().empty());
    };
    {
        // The block ends this trace, so a failure in the second check is not labelled with both.
        SCOPED_TRACE("no runtime");
        expectNoInput();
    }
    Engine::Runtime runtime;
    SCOPED_TRACE("a runtime without input");
    expectNoInput();
}

}  // namespace
