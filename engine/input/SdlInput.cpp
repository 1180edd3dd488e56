/*
 * Queues window events as they are fed and, once per input phase, applies them in arrival order to
 * the touch, mouse, key and wheel state. Each platform finger is paired with a tracker id in
 * _fingers, while the left button owns at most one touch, held in _mouseTouch. A finger or left
 * press that starts a touch first stops the wheel's pinch, so the two never drive touches
 * together. The pinch itself advances after the events, when the frame's turns and pointer
 * position are known.
 */
#include "engine/input/SdlInput.h"

namespace Engine {

SdlInput::SdlInput(Runtime& runtime, glm::ivec2 drawableSize, std::vector<InputAxis> axes)
    : InputServer(std::move(axes), drawableSize), _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Input, this);
    _runtime.SetServer<InputServer>(this);
}

SdlInput::~SdlInput() {
    _runtime.RemoveSystem(this);
    // Another InputServer may have been registered since, so the slot is emptied only while it
    // still holds this object.
    if (_runtime.GetServer<InputServer>() == this) _runtime.SetServer<InputServer>(nullptr);
}

void SdlInput::Feed(const PlatformEvent& event) { _pending.push_back(event); }

void SdlInput::Feed(std::span<const PlatformEvent> events) {
    _pending.insert(_pending.end(), events.begin(), events.end());
}

void SdlInput::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const double now = _runtime.GetClock().realTime;
    BeginFrame();
    for (const PlatformEvent& event : _pending) Apply(event, now);
    _pending.clear();
    // Runs after the events so that every notch of the frame is in one step: turns of 1 and 2
    // notches widen an active pinch once, by 1.1^3 = 1.331.
    _pinch.Update(Touches(), GetMousePosition(), GetScreenSize(), now);
    EndFrame(now);
}

void SdlInput::Apply(const PlatformEvent& event, double now) {
    TouchTracker& touches = Touches();
    switch (event.type) {
        case PlatformEventType::Quit:
            break;
        case PlatformEventType::WindowResized:
            // A resize event that repeats the current size must not cancel touches in progress.
            if (event.size == GetScreenSize()) break;
            CancelEveryTouch();
            SetScreenSize(event.size);
            break;
        case PlatformEventType::KeyDown:
            SetKey(event.key, true);
            break;
        case PlatformEventType::KeyUp:
            SetKey(event.key, false);
            break;
        case PlatformEventType::MouseButtonDown:
            SetMousePosition(event.position);
            PressMouse(event.button);
            if (event.button == MouseButton::Left) PressLeft(event.position);
            break;
        case PlatformEventType::MouseButtonUp:
            SetMousePosition(event.position);
            ReleaseMouse(event.button);
            // The button is released either way, but there is no touch to end if the press came
            // while a finger was down or a resize has cancelled it.
            if (event.button == MouseButton::Left && _mouseTouch >= 0) {
                touches.End(_mouseTouch, event.position);
                _mouseTouch = -1;
            }
            break;
        case PlatformEventType::MouseMotion:
            SetMousePosition(event.position);
            if (_mouseTouch >= 0) touches.MoveTo(_mouseTouch, event.position);
            break;
        case PlatformEventType::MouseWheel:
            if (_mouseTouch < 0 && !touches.AnyDown(TouchSource::Finger)) _pinch.Turn(event.delta.y, now);
            break;
        case PlatformEventType::FingerDown:
            // Finger positions arrive as fractions of the screen: (0.5, 0.25) on 800 x 600 becomes
            // (400, 150).
            FingerDown(event.fingerId, event.normalized * glm::vec2(GetScreenSize()));
            break;
        case PlatformEventType::FingerMotion:
            // A finger still resting on the screen after a resize has no pair any more, so its
            // motion is dropped until it goes down again.
            if (const int index = FindFinger(event.fingerId); index >= 0)
                touches.MoveTo(_fingers[std::size_t(index)].second, event.normalized * glm::vec2(GetScreenSize()));
            break;
        case PlatformEventType::FingerUp:
            if (const int index = FindFinger(event.fingerId); index >= 0) {
                touches.End(_fingers[std::size_t(index)].second, event.normalized * glm::vec2(GetScreenSize()));
                _fingers.erase(_fingers.begin() + index);
            }
            break;
    }
}

void SdlInput::PressLeft(Vector2 position) {
    TouchTracker& touches = Touches();
    // On a touch screen the fingers are the touches; the mouse only stands in for one.
    if (touches.AnyDown(TouchSource::Finger)) return;
    _pinch.Stop(touches);
    // A press while the last one is still down means its release was lost.
    if (_mouseTouch >= 0) touches.Cancel(_mouseTouch);
    // A touch just cancelled or lifted stays in the tracker until the next frame and keeps its id,
    // so the new touch gets a different one.
    _mouseTouch = touches.FreeFingerId();
    touches.Begin(_mouseTouch, position, TouchSource::Mouse);
}

void SdlInput::FingerDown(std::int64_t finger, Vector2 position) {
    TouchTracker& touches = Touches();
    _pinch.Stop(touches);
    // A second down of the same platform finger replaces the first. The old pair must go, or
    // FindFinger would keep returning the cancelled touch.
    if (const int index = FindFinger(finger); index >= 0) {
        touches.Cancel(_fingers[std::size_t(index)].second);
        _fingers.erase(_fingers.begin() + index);
    }
    const int fingerId = touches.FreeFingerId();
    touches.Begin(fingerId, position, TouchSource::Finger);
    _fingers.emplace_back(finger, fingerId);
}

int SdlInput::FindFinger(std::int64_t finger) const {
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].first == finger) return static_cast<int>(i);
    return -1;
}

// The pinch is stopped first, so its fingers report Ended and CancelAll passes over them.
// Forgetting the ids makes later motion and release events of the old touches find nothing.
void SdlInput::CancelEveryTouch() {
    TouchTracker& touches = Touches();
    _pinch.Stop(touches);
    touches.CancelAll();
    _fingers.clear();
    _mouseTouch = -1;
}

}  // namespace Engine
