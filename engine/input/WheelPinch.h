#pragma once
#include "engine/core/Math.h"
#include "engine/input/TouchTracker.h"

namespace Engine {

/// Plays the mouse wheel as a two-finger pinch about the pointer, so code that zooms on two
/// touches works on a desktop. The first turn puts two fingers down (Began), symmetric about the
/// pointer on a horizontal line; every later frame with turns moves them apart (wheel away from
/// the user) or together (Moved); frames without turns hold them (Stationary); kIdleSeconds after
/// the last turn they lift (Ended).
class WheelPinch {
public:
    /// Half the fingers' first distance, as a fraction of the screen's shorter side.
    static constexpr float kStartHalfSpan = 0.1f;
    /// Factor of the fingers' distance per notch.
    static constexpr float kSpreadPerNotch = 1.1f;
    /// Real seconds without a turn after which the fingers lift.
    static constexpr double kIdleSeconds = 0.2;
    /// The fingers never come closer than twice this many pixels.
    static constexpr float kMinHalfSpan = 2.0f;

    /// The wheel turned by `notches` (positive away from the user) at real time `now`.
    void Turn(float notches, double now);
    /// Puts down, moves or lifts the fingers for this frame.
    void Update(TouchTracker& touches, Vector2 pointer, glm::ivec2 screenSize, double now);
    /// Lifts the fingers at once and forgets pending turns (another touch takes over).
    void Stop(TouchTracker& touches);
    bool IsActive() const { return _active; }

private:
    void PlaceFingers(TouchTracker& touches) const;

    bool _active = false;
    Vector2 _center{0.0f};
    float _halfSpan = 0.0f;
    float _pendingNotches = 0.0f;
    double _lastTurn = 0.0;
    int _leftId = -1;
    int _rightId = -1;
};

}  // namespace Engine
