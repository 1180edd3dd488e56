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
        // touch carries no movement.
        _active = true;
        _center = pointer;
        _halfSpan = std::max(kMinHalfSpan, kStartHalfSpan * shorterSide);
        _leftId = touches.FreeFingerId();
        touches.Begin(_leftId, _center - Vector2(_halfSpan, 0.0f), TouchSource::Pinch);
        _rightId = touches.FreeFingerId();
        touches.Begin(_rightId, _center + Vector2(_halfSpan, 0.0f), TouchSource::Pinch);
        _lastTurn = now;
        return;
    }
    if (_pendingNotches != 0.0f) {
        const float spread = std::pow(kSpreadPerNotch, _pendingNotches);
        _halfSpan = std::clamp(_halfSpan * spread, kMinHalfSpan, std::max(kMinHalfSpan, longerSide));
        _pendingNotches = 0.0f;
        PlaceFingers(touches);
    } else if (now - _lastTurn >= kIdleSeconds) {
        Stop(touches);
    }
}

void WheelPinch::Stop(TouchTracker& touches) {
    _pendingNotches = 0.0f;
    if (!_active) return;
    _active = false;
    touches.End(_leftId, _center - Vector2(_halfSpan, 0.0f));
    touches.End(_rightId, _center + Vector2(_halfSpan, 0.0f));
}

void WheelPinch::PlaceFingers(TouchTracker& touches) const {
    touches.MoveTo(_leftId, _center - Vector2(_halfSpan, 0.0f));
    touches.MoveTo(_rightId, _center + Vector2(_halfSpan, 0.0f));
}

}  // namespace Engine
