/*
 * Feeds key events to the input, steps a frame and checks what the axis and key queries then
 * answer. The table test builds its own runtime and input for each case, while the SdlInputTest
 * cases go through the fixture's Frame. The last test needs neither and checks how an axis refuses
 * a key name.
 */
#include "InputTestSupport.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace {

using namespace InputTesting;
using Engine::PlatformEventType;

// Keys pressed together before one frame, and the axis value expected from them.
struct AxisCase {
    std::vector<Key> held;
    float axis;
};

// A side counts once however many of its keys are held, and opposite sides cancel: Left with A
// gives -1 and not -2, Left with D gives 0.
TEST(InputAxis, HorizontalFollowsTheArrowsAndAD) {
    const AxisCase cases[] = {
        {{}, 0},
        {{Key::Left}, -1},
        {{Key::A}, -1},
        {{Key::Right}, 1},
        {{Key::D}, 1},
        {{Key::Left, Key::A}, -1},
        {{Key::Left, Key::Right}, 0},
        {{Key::A, Key::D}, 0},
        {{Key::Left, Key::D}, 0},
        {{Key::Escape, Key::F11}, 0},
    };
    for (const AxisCase& c : cases) {
        Engine::Runtime runtime;
        Engine::SdlInput input(runtime, {540, 960}, HorizontalAxis());
        for (Key key : c.held) input.Feed(KeyEvent(PlatformEventType::KeyDown, key));
        runtime.Step(kFrame);
        std::string keys;
        for (Key key : c.held) keys += std::string(Engine::KeyName(key)) + " ";
        EXPECT_EQ(input.GetAxis("Horizontal"), c.axis) << "holding " << keys;
        // The same input is reused, so a key that stayed held would keep the axis away from 0.
        for (Key key : c.held) input.Feed(KeyEvent(PlatformEventType::KeyUp, key));
        runtime.Step(kFrame);
        EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "after letting go of " << keys;
    }
}

TEST_F(SdlInputTest, AKeyGoesDownOnceHoweverLongItRepeats) {
    Frame({KeyEvent(PlatformEventType::KeyDown, Key::D)});
    EXPECT_TRUE(input.GetKeyDown(Key::D));
    // The last argument marks a repeat, which must not count as a new press though the key stays
    // held.
    Frame({KeyEvent(PlatformEventType::KeyDown, Key::D, true)});
    EXPECT_FALSE(input.GetKeyDown(Key::D));
    EXPECT_TRUE(input.GetKey(Key::D));
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    Frame({KeyEvent(PlatformEventType::KeyUp, Key::D)});
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    EXPECT_FALSE(input.GetKey(Key::D));

    // Pressed and released between two frames: both edges show, nothing is held.
    Frame({KeyEvent(PlatformEventType::KeyDown, Key::Escape), KeyEvent(PlatformEventType::KeyUp, Key::Escape)});
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST_F(SdlInputTest, AnAxisNobodySetUpReadsZeroAndIsLoggedOnce) {
    // Created before the first read so that it sees the error; two reads must add up to one.
    Engine::LogCounter log;
    Frame({KeyEvent(PlatformEventType::KeyDown, Key::Right)});
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST(InputAxis, AnUnknownKeyNameIsRefusedByName) {
    try {
        // "Right" is a known key and "Q" is not, so the message has to pick out the culprit from
        // the list.
        Engine::InputAxis::FromKeyNames("Horizontal", {"Left"}, {"Right", "Q"});
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"Horizontal\": unknown key \"Q\""), std::string::npos)
            << error.what();
    }
}

}  // namespace
