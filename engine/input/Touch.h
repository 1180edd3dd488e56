#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

/// Where a touch is in its life during one frame.
enum class TouchPhase : std::uint8_t {
    Began,       ///< The finger touched down this frame.
    Moved,       ///< The finger moved this frame.
    Stationary,  ///< The finger is down and did not move this frame.
    Ended,       ///< The finger lifted this frame; the touch is gone next frame.
    Canceled,    ///< The system took the touch away this frame; no tap, gone next frame.
};

/// One finger on the screen during this frame.
struct Touch {
    /// Small number, unique among the touches down at once; reused once a touch is gone.
    int fingerId = 0;
    /// Screen pixels, origin bottom-left, +y up.
    Vector2 position{0.0f};
    /// Movement since the last frame in pixels; position - deltaPosition is last frame's position.
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// "Began", "Moved", "Stationary", "Ended" or "Canceled".
std::string_view TouchPhaseName(TouchPhase phase);
/// The phase of that name (exact case), or nothing.
std::optional<TouchPhase> ParseTouchPhase(std::string_view name);

}  // namespace Engine
