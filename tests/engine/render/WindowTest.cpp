// The window opened offscreen, and how it turns SDL's events into the engine's. Events are
// pushed through SDL's own queue, the way the system's would arrive.
#include <gtest/gtest.h>

#include <vector>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "engine/platform/Window.h"

namespace Engine {
namespace {

// Opens a fresh offscreen window for every test. Most tests build an SDL event, pass it through
// Translate and look at the engine events that come out.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            window = Window::Open({.width = 300, .height = 200, .offscreen = true});
        } catch (const WindowError& error) {
            // The macro returns from SetUp, so the null `window` is not touched below, and the
            // test body does not run.
            GTEST_SKIP() << "no offscreen window on this machine: " << error.what();
        }
        // Whatever the window sent about itself while opening.
        window->PollEvents(events);
        events.clear();
    }

    // Pushes one event and returns whatever the window makes of it. SDL copies the event into its
    // queue, so the local may go away. Polling takes everything that is waiting, which is why
    // SetUp drains the queue first.
    std::vector<PlatformEvent> Translate(SDL_Event sdl) {
        events.clear();
        SDL_PushEvent(&sdl);
        window->PollEvents(events);
        return events;
    }

    std::unique_ptr<Window> window;
    std::vector<PlatformEvent> events;
};

TEST_F(WindowTest, OpensOffscreenAtTheRequestedSize) {
    EXPECT_EQ(window->GetVideoDriver(), "offscreen");
    EXPECT_TRUE(window->IsOffscreen());
    // The size in pixels and the size of the window agree here, so the mouse and touch tests can
    // count in either.
    EXPECT_EQ(window->GetDrawableSize(), glm::ivec2(300, 200));
    EXPECT_EQ(window->GetSize(), glm::ivec2(300, 200));
    EXPECT_FALSE(window->IsFullscreen());
}

TEST_F(WindowTest, ToggleFullscreenFlipsIt) {
    window->ToggleFullscreen();
    EXPECT_TRUE(window->IsFullscreen());
    window->ToggleFullscreen();
    EXPECT_FALSE(window->IsFullscreen());
}

TEST_F(WindowTest, KeysAreReportedByPositionOnlyWhenTheGameUsesThem) {
    // `key` matters only where `reported` is true; the B row holds a value just to fill the field.
    const struct {
        SDL_Scancode scancode;
        bool reported;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, true, Key::Escape}, {SDL_SCANCODE_F11, true, Key::F11},
        {SDL_SCANCODE_LEFT, true, Key::Left},     {SDL_SCANCODE_RIGHT, true, Key::Right},
        {SDL_SCANCODE_A, true, Key::A},           {SDL_SCANCODE_D, true, Key::D},
        {SDL_SCANCODE_M, true, Key::M},           {SDL_SCANCODE_B, false, Key::Escape},
    };
    for (const auto& c : cases) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
            SDL_Event sdl{};
            sdl.type = type;
            // Only the scancode is set and the key symbol stays zero, so a translation going by
            // the keyboard layout's symbol would find nothing.
            sdl.key.keysym.scancode = c.scancode;
            sdl.key.repeat = 1;
            const std::vector<PlatformEvent> out = Translate(sdl);
            // Must be an ASSERT: the checks below read out[0], which does not exist if nothing was
            // reported.
            ASSERT_EQ(out.size(), c.reported ? 1u : 0u);
            if (!c.reported) continue;
            EXPECT_EQ(out[0].type,
                      type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp);
            EXPECT_EQ(out[0].key, c.key);
            EXPECT_TRUE(out[0].repeat);
        }
    }
}

TEST_F(WindowTest, MousePositionsArePixelsFromTheBottomLeft) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 10;
    down.button.y = 20;
    std::vector<PlatformEvent> out = Translate(down);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, PlatformEventType::MouseButtonDown);
    EXPECT_EQ(out[0].button, MouseButton::Right);
    // The centre of the pixel 10 from the left and 20 down from the top of a 200-high window.
    EXPECT_EQ(out[0].position, glm::vec2(10.5f, 179.5f));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 0;
    motion.motion.y = 199;
    motion.motion.xrel = 3;
    motion.motion.yrel = 4;
    out = Translate(motion);
    ASSERT_EQ(out.size(), 1u);
    // Row 199 is the lowest of 200, so its centre is at 200 - 199 - 0.5 = 0.5 from the bottom.
    EXPECT_EQ(out[0].position, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(out[0].delta, glm::vec2(3, -4)) << "moving down the window is moving down the screen";

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise value is filled in, not the whole-number one, so the 1.5 has to come from
    // this field.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    out = Translate(wheel);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].delta, glm::vec2(0, -1.5f)) << "a flipped wheel is turned back to the user's sense";
}

TEST_F(WindowTest, TouchesAreNormalisedFromTheBottomLeftAndNotAlsoMouseEvents) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    std::vector<PlatformEvent> out = Translate(finger);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, PlatformEventType::FingerDown);
    EXPECT_EQ(out[0].fingerId, 7);
    // SDL measures touches from the top, so 0.75 down is 0.25 up. Times the 300 x 200 window this
    // gives (75, 50), without the half pixel that mouse positions get.
    EXPECT_EQ(out[0].normalized, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(out[0].position, glm::vec2(75, 50));

    // The mouse events a touch screen adds for the same finger are left out.
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    // This id is what marks the event as made from a touch; the rest looks like an ordinary left
    // click.
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(Translate(echo).empty());
}

TEST_F(WindowTest, QuitIsReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const std::vector<PlatformEvent> out = Translate(quit);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, PlatformEventType::Quit);
}

// Needs no fixture, as no window is meant to open. The height is valid, so the zero width alone
// must cause the refusal.
TEST(Window, ANonPositiveSizeIsRefused) {
    EXPECT_THROW(Window::Open({.width = 0, .height = 960, .offscreen = true}), WindowError);
}

}  // namespace
}  // namespace Engine
