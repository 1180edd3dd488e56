/*
 * Builds the platform events, touch checks and fixtures that the input tests share. Window tests
 * pass made-up events to Frame(), which feeds them to SdlInput and then steps the runtime;
 * scripted tests hand JSON lines to Play() and then step without events. Both fixtures advance by
 * kFrame, so frame numbers translate exactly into seconds, and TouchIs() then reads the resulting
 * touches back.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputServer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"

namespace InputTesting {

using Engine::Key;
using Engine::MouseButton;
using Engine::PlatformEvent;
using Engine::PlatformEventType;
using Engine::TouchPhase;
using Engine::Vector2;

/// Frame length, exact in binary so real times add up exactly.
constexpr double kFrame = 1.0 / 64.0;

inline std::vector<Engine::InputAxis> HorizontalAxis() {
    return {Engine::InputAxis::FromKeyNames("Horizontal", {"Left", "A"}, {"Right", "D"})};
}

// The button is filled in for motion events too, where MouseMove() leaves it at Left.
inline PlatformEvent MouseEvent(PlatformEventType type, Vector2 position, MouseButton button = MouseButton::Left) {
    PlatformEvent event;
    event.type = type;
    event.position = position;
    event.button = button;
    return event;
}
inline PlatformEvent MouseDown(Vector2 p, MouseButton b = MouseButton::Left) {
    return MouseEvent(PlatformEventType::MouseButtonDown, p, b);
}
inline PlatformEvent MouseUp(Vector2 p, MouseButton b = MouseButton::Left) {
    return MouseEvent(PlatformEventType::MouseButtonUp, p, b);
}
inline PlatformEvent MouseMove(Vector2 p) { return MouseEvent(PlatformEventType::MouseMotion, p); }

// Positive notches turn the wheel away from the user and negative ones toward the user; the event
// has no position, so a test sends a MouseMove() first to place the pointer.
inline PlatformEvent Wheel(float notches) {
    PlatformEvent event;
    event.type = PlatformEventType::MouseWheel;
    event.delta = {0.0f, notches};
    return event;
}

// Positions are fractions of the screen, not pixels: on 540 x 960, {0.5, 0.25} becomes (270, 240).
inline PlatformEvent Finger(PlatformEventType type, std::int64_t id, Vector2 normalized) {
    PlatformEvent event;
    event.type = type;
    event.fingerId = id;
    event.normalized = normalized;
    return event;
}

inline PlatformEvent KeyEvent(PlatformEventType type, Key key, bool repeat = false) {
    PlatformEvent event;
    event.type = type;
    event.key = key;
    event.repeat = repeat;
    return event;
}

inline PlatformEvent Resized(glm::ivec2 size) {
    PlatformEvent event;
    event.type = PlatformEventType::WindowResized;
    event.size = size;
    return event;
}

inline std::string Describe(const Engine::Touch& t) {
    std::ostringstream out;
    out << "touch " << t.fingerId << " " << Engine::TouchPhaseName(t.phase) << " at (" << t.position.x << ", "
        << t.position.y << ") delta (" << t.deltaPosition.x << ", " << t.deltaPosition.y << ")";
    return out.str();
}

/// Whether touch `index` of `input` is exactly as expected.
inline ::testing::AssertionResult TouchIs(const Engine::InputServer& input, int index, int fingerId, TouchPhase phase,
                                          Vector2 position, Vector2 delta = Vector2(0.0f)) {
    // A touch that is not there becomes a readable failure here, before GetTouch() is asked for
    // it.
    if (index >= input.GetTouchCount())
        return ::testing::AssertionFailure() << "only " << input.GetTouchCount() << " touches";
    const Engine::Touch touch = input.GetTouch(index);
    // The values follow the order of Touch's own fields, which differs from this function's
    // parameters: the phase comes last.
    const Engine::Touch wanted{fingerId, position, delta, phase};
    // Id and phase must match exactly, while the float vectors may be off by less than a
    // thousandth of a pixel. A NaN makes the comparison false and so fails.
    if (touch.fingerId == fingerId && touch.phase == phase && glm::distance(touch.position, position) < 1e-3f &&
        glm::distance(touch.deltaPosition, delta) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(touch) << ", wanted " << Describe(wanted);
}

/// A runtime with the window's input on a 540 x 960 screen.
class SdlInputTest : public ::testing::Test {
protected:
    void Frame(std::initializer_list<PlatformEvent> events = {}) {
        // Events go in before the step and in list order, so this very frame reports them and a
        // press can precede its release.
        for (const PlatformEvent& event : events) input.Feed(event);
        runtime.Step(kFrame);
    }

    // Declared before the input that refers to it, so it is built first and destroyed last.
    Engine::Runtime runtime;
    Engine::SdlInput input{runtime, {540, 960}, HorizontalAxis()};
};

/// A runtime with scripted input on a 540 x 960 screen; Play() installs a script.
class ScriptedInputTest : public ::testing::Test {
protected:
    void Play(const std::string& text) {
        input = std::make_unique<Engine::ScriptedInput>(runtime, Engine::InputScript::Parse(text, "test.jsonl"),
                                                        glm::ivec2(540, 960), HorizontalAxis());
    }
    void Frame() { runtime.Step(kFrame); }

    Engine::Runtime runtime;
    // Null until Play() runs, so a test calls that before it reads any input.
    std::unique_ptr<Engine::ScriptedInput> input;
};

}  // namespace InputTesting
