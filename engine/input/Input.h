#pragma once
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// Game code's door to this frame's input (see InputServer). Reaches the current runtime's
/// InputServer; without a runtime or without a server it answers as if nobody touched anything:
/// no touches, nothing held, axes 0, screen 0 x 0.
class Input {
public:
    /// Number of touches this frame, including those that ended this frame.
    static int GetTouchCount();
    /// Touch `index` in the order they began; throws std::out_of_range unless 0 <= index < GetTouchCount().
    static Touch GetTouch(int index);
    /// Whether the mouse button is held.
    static bool GetMouseButton(MouseButton button);
    /// Whether the mouse button went down this frame.
    static bool GetMouseButtonDown(MouseButton button);
    /// Whether the mouse button went up this frame.
    static bool GetMouseButtonUp(MouseButton button);
    /// Pointer position in screen pixels, origin bottom-left.
    static Vector2 GetMousePosition();
    /// The named axis, -1 to 1.
    static float GetAxis(std::string_view name);
    /// Whether the key is held.
    static bool GetKey(Key key);
    /// Whether the key went down this frame.
    static bool GetKeyDown(Key key);
    /// Whether the key went up this frame.
    static bool GetKeyUp(Key key);
    /// Screen width in pixels.
    static int GetScreenWidth();
    /// Screen height in pixels.
    static int GetScreenHeight();
    /// This frame's tap positions.
    static std::span<const Vector2> GetTaps();
};

}  // namespace Engine
