#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ReferenceCanvas.h"

namespace Engine {

/// Where an interface object sits inside its parent's rectangle, in canvas units (+y up).
/// The anchors are points of the parent's rectangle, (0, 0) its bottom-left to (1, 1) its
/// top-right; the object's corners are the anchors moved by the offsets. Equal anchors give a
/// fixed size at a point of the parent (a button hugging the bottom edge); anchors apart stretch
/// with the parent (a panel as wide as the screen). The pivot, in the same 0-to-1 units of the
/// object's own rectangle, is the point the object's Transform scale shrinks or grows it about.
/// An interface object without a RectLayout fills its parent's rectangle. A layout may have a
/// second set of anchors and offsets for wide screens, taken when the canvas's width over its
/// height reaches `_wideFromAspect` (0: one layout for every screen): a panel that runs along the
/// bottom of a tall screen can stand at the side of a wide one.
class RectLayout final : public Component {
    RH_COMPONENT(RectLayout)
public:
    RectLayout() { ++_changes; }
    ~RectLayout() override { ++_changes; }
    /// Rises whenever any layout may have changed (made, destroyed, its fields visited or set):
    /// what is laid out from layouts alone stands while it and the hierarchy stay the same.
    static std::uint64_t ChangeCount() { return _changes; }

    void VisitFields(FieldVisitor& v) override {
        ++_changes;
        RH_FIELD(v, _anchorMin);
        RH_FIELD(v, _anchorMax);
        RH_FIELD(v, _pivot);
        RH_FIELD(v, _offsetMin);
        RH_FIELD(v, _offsetMax);
        RH_FIELD(v, _wideFromAspect, 0, 100);
        RH_FIELD(v, _wideAnchorMin);
        RH_FIELD(v, _wideAnchorMax);
        RH_FIELD(v, _wideOffsetMin);
        RH_FIELD(v, _wideOffsetMax);
    }
    /// The object's rectangle inside `parent` (both in the parent's unscaled units) on a canvas of
    /// `canvasAspect` (width over height).
    ScreenRect Resolve(const ScreenRect& parent, float canvasAspect) const;
    const Vector2& GetPivot() const { return _pivot; }

    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
        ++_changes;
    }
    void SetOffsets(Vector2 min, Vector2 max) {
        _offsetMin = min;
        _offsetMax = max;
        ++_changes;
    }
    void SetPivot(Vector2 pivot) {
        _pivot = pivot;
        ++_changes;
    }

private:
    static inline std::uint64_t _changes = 0;
    Vector2 _anchorMin{0.0f, 0.0f};
    Vector2 _anchorMax{1.0f, 1.0f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _offsetMin{0.0f, 0.0f};
    Vector2 _offsetMax{0.0f, 0.0f};
    float _wideFromAspect = 0.0f;
    Vector2 _wideAnchorMin{0.0f, 0.0f};
    Vector2 _wideAnchorMax{1.0f, 1.0f};
    Vector2 _wideOffsetMin{0.0f, 0.0f};
    Vector2 _wideOffsetMax{0.0f, 0.0f};
};

}  // namespace Engine
