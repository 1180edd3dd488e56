#pragma once
// Resolving the interface's layout: every interface object's rectangle follows from its parent's
// (RectLayout), and the Transform's local scale shrinks or grows it about its pivot, children
// included, as a button's pulse should. The walk is top-down, one node per object, so a frame
// lays the interface out without allocating.
#include <glm/vec2.hpp>

#include "engine/ui/ReferenceCanvas.h"

namespace Engine {

class SceneObject;

/// One object of the laid-out interface: its rectangle in its own unscaled units, and the map
/// from those units to canvas units (the scales of it and its ancestors).
struct UiNode {
    ScreenRect rect;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    /// The canvas's width over its height, which picks the layouts made for wide screens.
    float canvasAspect = 1.0f;

    /// The root of a screen: the whole canvas.
    static UiNode Root(const ReferenceCanvas& canvas) {
        return {{{0.0f, 0.0f}, canvas.GetSize()}, glm::vec2(1.0f), glm::vec2(0.0f),
                canvas.GetSize().x / canvas.GetSize().y};
    }
    /// The node of `child`, a child of this node's object (or a root object, from Root()).
    UiNode Child(const SceneObject& child) const;
    /// The rectangle as drawn, in canvas units.
    ScreenRect CanvasRect() const { return {rect.min * scale + offset, rect.size * scale}; }
};

/// The drawn rectangle of `object` in screen pixels (origin bottom-left) on a screen of
/// `screenSize`, worked out from its root down.
ScreenRect ScreenRectOf(const SceneObject& object, glm::vec2 screenSize);
/// The rectangle of `object` in screen pixels as the layout places it, before any scale: where a
/// panel stands, however its pulse or its showing animation sizes it now.
ScreenRect LaidOutScreenRectOf(const SceneObject& object, glm::vec2 screenSize);

}  // namespace Engine
