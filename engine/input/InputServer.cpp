/*
 * Holds one frame's input and answers questions about it. A source deriving from this class calls
 * BeginFrame, reports touches, keys and buttons, then calls EndFrame, which looks for taps, lets
 * the first finger drive the mouse and computes the axes from the held keys. Touches must be
 * reported before EndFrame, or the mouse follows them a frame late.
 */
#include "engine/input/InputServer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Fault.h"

namespace Engine {

// Sized from _axes, not from the parameter, which is already moved from; this relies on _axes
// being declared before _axisValues.
InputServer::InputServer(std::vector<InputAxis> axes, glm::ivec2 screenSize)
    : _axes(std::move(axes)), _axisValues(_axes.size(), 0.0f), _screenSize(screenSize) {}

Touch InputServer::GetTouch(int index) const {
    if (index < 0 || index >= _touches.Count())
        throw std::out_of_range("touch index " + std::to_string(index) + " is out of range: there are " +
                                std::to_string(_touches.Count()) + " touches this frame");
    return _touches.At(index);
}

float InputServer::GetAxis(std::string_view name) const {
    const int index = FindAxis(name);
    if (index >= 0) return _axisValues[static_cast<std::size_t>(index)];
    if (std::find(_unknownAxesLogged.begin(), _unknownAxesLogged.end(), name) == _unknownAxesLogged.end()) {
        _unknownAxesLogged.emplace_back(name);
        Fault::Scene("Input axis \"" + std::string(name) + "\" is not set up; it reads 0");
    }
    return 0.0f;
}

void InputServer::BeginFrame() {
    // Only the changes are cleared; `held` lasts until a Release.
    for (ButtonState& button : _buttons) button.down = button.up = false;
    for (ButtonState& key : _keys) key.down = key.up = false;
    _taps.clear();
    _touches.BeginFrame();
}

void InputServer::EndFrame(double now) {
    _tapDetector.Update(_touches, now, _screenSize, _taps);
    FollowFirstFinger();
    for (std::size_t i = 0; i < _axes.size(); ++i) {
        auto held = [this](const std::vector<Key>& keys) {
            return std::any_of(keys.begin(), keys.end(), [this](Key key) { return _keys[Index(key)].held; });
        };
        // Overwrites every axis, so a source calls SetAxisValue after EndFrame, as ScriptedInput
        // does.
        _axisValues[i] = float(held(_axes[i].positive)) - float(held(_axes[i].negative));
    }
}

void InputServer::FollowFirstFinger() {
    auto fingerTouch = [this](int fingerId) -> const Touch* {
        for (int i = 0; i < _touches.Count(); ++i)
            if (_touches.At(i).fingerId == fingerId && _touches.SourceAt(i) == TouchSource::Finger)
                return &_touches.At(i);
        return nullptr;
    };
    if (_firstFinger >= 0) {
        const Touch* touch = fingerTouch(_firstFinger);
        // The pointer moves before the button is released, so the release is seen where the finger
        // lifted.
        if (touch) _mousePosition = touch->position;
        if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            ReleaseMouse(MouseButton::Left);
            _firstFinger = -1;
        }
    }
    // After a release above, the search goes on: a finger beginning in this same frame presses the
    // button again, which then reads up, down and held at once.
    if (_firstFinger >= 0) return;
    // Only a finger that begins while no finger drives the mouse takes it over.
    for (int i = 0; i < _touches.Count(); ++i) {
        const Touch& touch = _touches.At(i);
        if (touch.phase != TouchPhase::Began || _touches.SourceAt(i) != TouchSource::Finger) continue;
        _firstFinger = touch.fingerId;
        _mousePosition = touch.position;
        PressMouse(MouseButton::Left);
        return;
    }
}

void InputServer::Press(ButtonState& state) {
    // Pressing a held button changes nothing, so keyboard repeats do not set `down` again.
    if (state.held) return;
    state.held = true;
    state.down = true;
}

void InputServer::Release(ButtonState& state) {
    if (!state.held) return;
    state.held = false;
    state.up = true;
}

void InputServer::PressMouse(MouseButton button) { Press(_buttons[static_cast<std::size_t>(button)]); }

void InputServer::ReleaseMouse(MouseButton button) { Release(_buttons[static_cast<std::size_t>(button)]); }

void InputServer::SetKey(Key key, bool held) {
    if (held)
        Press(_keys[Index(key)]);
    else
        Release(_keys[Index(key)]);
}

int InputServer::FindAxis(std::string_view name) const {
    // If two axes share a name, the first one answers.
    for (std::size_t i = 0; i < _axes.size(); ++i)
        if (_axes[i].name == name) return static_cast<int>(i);
    return -1;
}

int InputServer::BeginInjectedTouch(Vector2 position) {
    const int fingerId = _touches.FreeFingerId();
    _touches.Begin(fingerId, position, TouchSource::Finger);
    return fingerId;
}

// An id that is no longer tracked matches nothing, so ending a touch the source already took away
// has no effect.
void InputServer::EndInjectedTouch(int fingerId) {
    for (int i = 0; i < _touches.Count(); ++i)
        if (_touches.At(i).fingerId == fingerId) _touches.End(fingerId, _touches.At(i).position);
}

}  // namespace Engine
