/*
 * Checks when a touch counts as a tap and how long a tap stays readable. Scripts of single-finger
 * touches probe the limits on time and distance, each played from frame 1, and a last test plays
 * taps written directly in a script.
 */
#include "InputTestSupport.h"

#include <fmt/format.h>

namespace {

using namespace InputTesting;

// Each line ends in a newline, so calls can be joined with + into a script.
std::string TouchLine(int frame, float x, float y, const char* phase) {
    return fmt::format(R"({{"frame": {}, "touches": [{{"id": 0, "x": {}, "y": {}, "phase": "{}"}}]}})", frame, x, y,
                       phase) +
           "\n";
}

// The value of frames must be the frame of the script's last line, the only one where a tap may
// appear.
struct TapCase {
    const char* name;
    std::string script;
    int frames;
    bool taps;
};

// Frames are 1/64 s; the screen's shorter side is 540 pixels, so a tap may stray 21.6 pixels.
TEST_F(ScriptedInputTest, ATapIsAQuickTouchThatBarelyMoves) {
    // Frames 1 to 33 span 32/64 = 0.5 seconds, which still taps; frame 34 makes it 33/64. Straying
    // counts by the farthest point, so coming back does not help.
    const TapCase cases[] = {
        {"lifted the next frame", TouchLine(1, 100, 100, "Began") + TouchLine(2, 100, 100, "Ended"), 2, true},
        {"strayed 20 pixels", TouchLine(1, 100, 100, "Began") + TouchLine(2, 120, 100, "Moved") +
                                  TouchLine(3, 120, 100, "Ended"), 3, true},
        {"strayed 30 pixels and came back", TouchLine(1, 100, 100, "Began") + TouchLine(2, 100, 130, "Moved") +
                                                TouchLine(3, 100, 100, "Moved") + TouchLine(4, 100, 100, "Ended"),
         4, false},
        {"held exactly half a second", TouchLine(1, 100, 100, "Began") + TouchLine(33, 100, 100, "Ended"), 33, true},
        {"held longer than half a second", TouchLine(1, 100, 100, "Began") + TouchLine(34, 100, 100, "Ended"), 34,
         false},
        {"canceled", TouchLine(1, 100, 100, "Began") + TouchLine(2, 100, 100, "Canceled"), 2, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Frame numbers must start over for each case, which the fixture's shared runtime could
        // not do.
        Engine::Runtime fresh;
        Engine::ScriptedInput scripted(fresh, Engine::InputScript::Parse(c.script, "taps.jsonl"), {540, 960},
                                       HorizontalAxis());
        for (int frame = 1; frame <= c.frames; ++frame) {
            fresh.Step(kFrame);
            if (frame < c.frames) {
                EXPECT_TRUE(scripted.GetTaps().empty()) << "frame " << frame;
            }
        }
        if (c.taps) {
            ASSERT_EQ(scripted.GetTaps().size(), 1u);
            // After straying to (120, 100) the tap is there, where the finger lifted, not where it
            // began.
            EXPECT_EQ(scripted.GetTaps()[0], scripted.GetTouch(0).position);
        } else {
            EXPECT_TRUE(scripted.GetTaps().empty());
        }
    }
}

TEST_F(ScriptedInputTest, ScriptedTapsCountOnlyInTheirFrame) {
    Play(R"({"frame": 2, "taps": [[10, 20], [30, 40]]})");
    Frame();
    EXPECT_TRUE(input->GetTaps().empty());
    Frame();
    ASSERT_EQ(input->GetTaps().size(), 2u);
    EXPECT_EQ(input->GetTaps()[1], Vector2(30, 40));
    // Scripted taps need no touch and create none.
    EXPECT_EQ(input->GetTouchCount(), 0);
    Frame();
    EXPECT_TRUE(input->GetTaps().empty());
}

}  // namespace
