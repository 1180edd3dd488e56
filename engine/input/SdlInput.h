#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputServer.h"
#include "engine/input/WheelPinch.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// Input from the window. The app feeds it the window's events before each frame; in the input
/// phase it turns them into the frame's touches, buttons, keys and axes:
/// - fingers of a touch screen are touches (and the first one drives the left mouse button);
/// - where no finger is down, the left mouse button is a touch too: press Began, drag Moved,
///   held still Stationary, release Ended;
/// - the wheel, while nothing touches, is a two-finger pinch about the pointer (WheelPinch);
/// - a resize cancels every touch, since its pixels no longer mean the same place, and so does
///   a second press of a touch whose release was lost.
/// Joins `runtime`'s input phase and becomes its InputServer; destroy it before the runtime.
class SdlInput final : public InputServer, public FrameSystem {
public:
    /// `drawableSize` is the window's drawable in pixels; `axes` come from the project settings.
    SdlInput(Runtime& runtime, glm::ivec2 drawableSize, std::vector<InputAxis> axes);
    ~SdlInput() override;

    /// Queues one window event for the next input phase.
    void Feed(const PlatformEvent& event);
    /// Queues the window's events for the next input phase.
    void Feed(std::span<const PlatformEvent> events);
    void RunPhase(FramePhase phase) override;

private:
    void Apply(const PlatformEvent& event, double now);
    void PressLeft(Vector2 position);
    void FingerDown(std::int64_t finger, Vector2 position);
    /// Index of the platform finger in _fingers, or -1.
    int FindFinger(std::int64_t finger) const;
    void CancelEveryTouch();

    Runtime& _runtime;
    std::vector<PlatformEvent> _pending;
    std::vector<std::pair<std::int64_t, int>> _fingers;  // platform finger id -> touch finger id
    int _mouseTouch = -1;                                // finger id of the left button's touch, or -1
    WheelPinch _pinch;
};

}  // namespace Engine
