#pragma once
// The interface is laid out on a portrait reference canvas of 1080 x 1920 units, x and y from its
// top-left corner. On a screen it is scaled to fit whole (by width or by height, whichever is
// tighter) and centred, so a layout keeps its shape on any window.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

/// A screen rectangle in pixels, origin bottom-left.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
};

/// The reference canvas fitted to one screen size.
class ReferenceCanvas {
public:
    static constexpr glm::vec2 kSize{1080.0f, 1920.0f};

    /// Fits the canvas to a screen of `screenSize` pixels.
    explicit ReferenceCanvas(glm::vec2 screenSize);

    /// Screen pixels per canvas unit.
    float GetScale() const { return _scale; }
    /// A canvas rectangle (x, y from the top-left, width, height) on the screen.
    ScreenRect ToScreen(const glm::vec4& rect) const;
    /// A screen point (pixels, origin bottom-left) in canvas units from the top-left.
    glm::vec2 ToCanvas(glm::vec2 screenPoint) const;

private:
    float _scale;
    glm::vec2 _offset;  // screen pixels from the screen's bottom-left to the canvas's
};

}  // namespace Engine
