#pragma once
// The interface is laid out on a portrait reference canvas of 1080 x 1920 units. On a screen the
// canvas is scaled so that the reference area fits whole (by width or by height, whichever is
// tighter) and then grows along the other axis to cover the whole screen: a taller or wider
// window gives the layout more room at its edges instead of black bars, so panels anchored to an
// edge stay on that edge. Canvas units have their origin at the bottom-left, +y up, as screen
// pixels do.
#include <glm/vec2.hpp>

namespace Engine {

/// A rectangle, origin bottom-left, +y up: in canvas units or in screen pixels.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

/// The reference canvas fitted to one screen size.
class ReferenceCanvas {
public:
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    /// Fits the canvas to a screen of `screenSize` pixels.
    explicit ReferenceCanvas(glm::vec2 screenSize);

    /// Screen pixels per canvas unit.
    float GetScale() const { return _scale; }
    /// The whole screen in canvas units: at least the reference size on both axes.
    glm::vec2 GetSize() const { return _size; }
    /// A canvas rectangle on the screen.
    ScreenRect ToScreen(const ScreenRect& canvasRect) const {
        return {canvasRect.min * _scale, canvasRect.size * _scale};
    }
    /// A screen point (pixels) in canvas units.
    glm::vec2 ToCanvas(glm::vec2 screenPoint) const { return screenPoint / _scale; }

private:
    float _scale;
    glm::vec2 _size;
};

}  // namespace Engine
