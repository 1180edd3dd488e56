/*
 * Works out where interface objects stand, from the canvas down. Layouts resolve against the
 * parent's unscaled rectangle, while Transform scales gather separately in the node's scale and
 * offset. ScreenRectOf applies both, LaidOutScreenRectOf the layouts alone, and each converts to
 * pixels last.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

// Anchors are fractions of the parent's size and offsets are added in canvas units. On one axis, a
// parent from 0 to 1000 with anchors 0.5 and 1 and offsets 10 and -10 gives 510 to 990, a size of
// 480. A `_wideFromAspect` of zero or less turns the wide set off.
ScreenRect RectLayout::Resolve(const ScreenRect& parent, float canvasAspect) const {
    const bool wide = _wideFromAspect > 0.0f && canvasAspect >= _wideFromAspect;
    const glm::vec2 min = parent.min + parent.size * (wide ? _wideAnchorMin : _anchorMin) +
                          (wide ? _wideOffsetMin : _offsetMin);
    const glm::vec2 max = parent.min + parent.size * (wide ? _wideAnchorMax : _anchorMax) +
                          (wide ? _wideOffsetMax : _offsetMax);
    return {min, max - min};
}

UiNode UiNode::Child(const SceneObject& child) const {
    // Starting from a copy lets a child without a RectLayout keep its parent's rectangle, scaled
    // about the centre.
    UiNode node = *this;
    glm::vec2 pivot{0.5f};
    if (const RectLayout* layout = child.GetComponent<RectLayout>()) {
        node.rect = layout->Resolve(rect, canvasAspect);
        pivot = layout->GetPivot();
    }
    const Vector3& local = child.GetTransform().GetLocalScale();
    const glm::vec2 s(local.x, local.y);
    if (s != glm::vec2(1.0f)) {
        // Scaling about the pivot p: x -> p + (x - p) * s, composed under the parent's map.
        const glm::vec2 p = node.rect.min + node.rect.size * pivot;
        // The offset needs the parent's scale, so it is updated before the scale. With p = 100, s
        // = 0.5 and an identity parent, the offset becomes 50 and 100 still maps to 100.
        node.offset += node.scale * (p - p * s);
        node.scale *= s;
    }
    return node;
}

namespace {
UiNode NodeOf(const SceneObject& object, const UiNode& root) {
    const SceneObject* parent = object.GetParent();
    return (parent ? NodeOf(*parent, root) : root).Child(object);
}


ScreenRect LaidOutRect(const SceneObject& object, const UiNode& root) {
    const ScreenRect parent = object.GetParent() ? LaidOutRect(*object.GetParent(), root) : root.rect;
    const RectLayout* layout = object.GetComponent<RectLayout>();
    return layout ? layout->Resolve(parent, root.canvasAspect) : parent;
}
}  // namespace

ScreenRect ScreenRectOf(const SceneObject& object, glm::vec2 screenSize) {
    const ReferenceCanvas canvas(screenSize);
    return canvas.ToScreen(NodeOf(object, UiNode::Root(canvas)).CanvasRect());
}

ScreenRect LaidOutScreenRectOf(const SceneObject& object, glm::vec2 screenSize) {
    const ReferenceCanvas canvas(screenSize);
    return canvas.ToScreen(LaidOutRect(object, UiNode::Root(canvas)));
}

}  // namespace Engine
