#pragma once
#include "engine/core/Math.h"
#include "engine/input/TouchTracker.h"

namespace Engine {

/// Plays the mouse wheel as a two-finger pinch about the pointer, so code that zooms on two
/// touches works on a desktop. The first turn puts two fingers down (Began) on a horizontal line:
/// the first on the pointer, the second beside it toward the middle of the screen. Every later
/// frame with turns moves the second finger away from the first (wheel away from the user) or
/// toward it (Moved) while the first rests on the pointer (Stationary), so a reader that zooms
/// about its first finger zooms about the point under the pointer and nothing pans. Frames
/// without turns hold both (Stationary); kIdleSeconds after the last turn they lift (Ended).
class WheelPinch {
public:
    /// The fingers' first distance, as a fraction of the screen's shorter side.
    static constexpr float kStartSpan = 0.2f;
    /// Factor of the fingers' distance per notch.
    static constexpr float kSpreadPerNotch = 1.1f;
    /// Real seconds without a turn after which the fingers lift.
    static constexpr double kIdleSeconds = 0.2;
    /// The fingers never come closer than this many pixels.
    static constexpr float kMinSpan = 4.0f;

    /// The fingers take ids from `lowestFingerId` up, so they never meet ids that another source
    /// (a script) hands out below it.
    explicit WheelPinch(int lowestFingerId = 0) : _lowestFingerId(lowestFingerId) {}

    /// The wheel turned by `notches` (positive away from the user) at real time `now`.
    void Turn(float notches, double now);
    /// Puts down, moves or lifts the fingers for this frame.
    void Update(TouchTracker& touches, Vector2 pointer, glm::ivec2 screenSize, double now);
    /// Lifts the fingers at once and forgets pending turns (another touch takes over).
    void Stop(TouchTracker& touches);
    bool IsActive() const { return _active; }

private:
    Vector2 SecondFinger() const { return _pointer + Vector2(_side * _span, 0.0f); }

    int _lowestFingerId = 0;
    bool _active = false;
    Vector2 _pointer{0.0f};  // where the first finger rests
    float _side = 1.0f;      // +1: the second finger is to the right of the first, -1: left
    float _span = 0.0f;
    float _pendingNotches = 0.0f;
    double _lastTurn = 0.0;
    int _firstId = -1;
    int _secondId = -1;
};

}  // namespace Engine
