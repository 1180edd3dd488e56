#include "engine/input/WheelPinch.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void WheelPinch::Turn(float notches, double now) {
    _pendingNotches += notches;
    _lastTurn = now;
}

void WheelPinch::Update(TouchTracker& touches, Vector2 pointer, glm::ivec2 screenSize, double now) {
    const float shorterSide = float(std::min(screenSize.x, screenSize.y));
    const float longerSide = float(std::max(screenSize.x, screenSize.y));
    if (!_active) {
        if (_pendingNotches == 0.0f) return;
        // The fingers go down this frame and spread from the next, as real fingers do: a Began
        // touch carries no movement. The second one goes toward the middle so it stays on screen.
        _active = true;
        _pointer = pointer;
        _side = pointer.x > 0.5f * float(screenSize.x) ? -1.0f : 1.0f;
        _span = std::max(kMinSpan, kStartSpan * shorterSide);
        _firstId = touches.FreeFingerId(_lowestFingerId);
        touches.Begin(_firstId, _pointer, TouchSource::Pinch);
        _secondId = touches.FreeFingerId(_lowestFingerId);
        touches.Begin(_secondId, SecondFinger(), TouchSource::Pinch);
        _lastTurn = now;
        return;
    }
    if (_pendingNotches != 0.0f) {
        const float spread = std::pow(kSpreadPerNotch, _pendingNotches);
        _span = std::clamp(_span * spread, kMinSpan, std::max(kMinSpan, 2.0f * longerSide));
        _pendingNotches = 0.0f;
        touches.MoveTo(_secondId, SecondFinger());
    } else if (now - _lastTurn >= kIdleSeconds) {
        Stop(touches);
    }
}

void WheelPinch::Stop(TouchTracker& touches) {
    _pendingNotches = 0.0f;
    if (!_active) return;
    _active = false;
    touches.End(_firstId, _pointer);
    touches.End(_secondId, SecondFinger());
}

}  // namespace Engine
