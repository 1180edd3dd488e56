#pragma once
// What the window reports each frame, as plain values the input layer can consume without SDL.
//
// Screen positions are continuous pixel coordinates of the drawable (high-DPI pixels, not window
// units) with the origin at the bottom-left corner and +y up, the same convention as the camera's
// WorldToScreen and ScreenPointToRay: pixel (i, j) covers [i, i+1) x [j, j+1).
#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine {

/// The keys the game listens to; every other key is not reported.
enum class Key : std::uint8_t { Escape, F11, Left, Right, A, D, M };

enum class MouseButton : std::uint8_t { Left, Middle, Right };

enum class PlatformEventType : std::uint8_t {
    Quit,             ///< The user closed the window or the system asked the program to end.
    WindowResized,    ///< The drawable changed size; `size` holds the new size in pixels.
    KeyDown,          ///< `key` went down; `repeat` is set for the keyboard's auto-repeat.
    KeyUp,            ///< `key` went up.
    MouseButtonDown,  ///< `button` went down at `position`.
    MouseButtonUp,    ///< `button` went up at `position`.
    MouseMotion,      ///< The mouse moved to `position`, by `delta` pixels.
    MouseWheel,       ///< The wheel turned by `delta` notches (+y away from the user, +x right).
    FingerDown,       ///< Finger `fingerId` touched at `position` (`normalized` in [0, 1]).
    FingerMotion,     ///< Finger `fingerId` moved to `position` by `delta` pixels.
    FingerUp,         ///< Finger `fingerId` lifted at `position`.
};

/// One event; only the fields its type names are meaningful.
struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    Key key = Key::Escape;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    /// Drawable pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    /// Motion in drawable pixels (+y up), or wheel notches.
    glm::vec2 delta{0.0f};
    /// Touch position over the window, each axis in [0, 1], origin bottom-left.
    glm::vec2 normalized{0.0f};
    std::int64_t fingerId = 0;
    /// New drawable size in pixels (WindowResized).
    glm::ivec2 size{0};
};

}  // namespace Engine
