#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// A screen-space picture filling its object's rectangle (RectLayout): a colour, square or with
/// rounded corners, an optional outline drawn around it, and a horizontal fill amount (0 empty,
/// 1 full) for bars. A raycast target covers what lies beneath it: taps on it never reach the
/// field (buttons always do).
class Image final : public Component {
    RH_COMPONENT(Image)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _color);
        RH_FIELD(v, _fillAmount, 0, 1);
        RH_FIELD(v, _cornerRadius, 0);
        RH_FIELD(v, _outlineColor);
        RH_FIELD(v, _outlineWidth, 0);
        RH_FIELD(v, _raycastTarget);
    }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount; }
    /// Radius of the corners in canvas units; 0 for square corners.
    float GetCornerRadius() const { return _cornerRadius; }
    const Color& GetOutlineColor() const { return _outlineColor; }
    /// Width of the outline in canvas units, outside the rectangle; 0 for none.
    float GetOutlineWidth() const { return _outlineWidth; }
    bool IsRaycastTarget() const { return _raycastTarget; }

private:
    Color _color{1, 1, 1, 1};
    float _fillAmount = 1.0f;
    float _cornerRadius = 0.0f;
    Color _outlineColor{0, 0, 0, 1};
    float _outlineWidth = 0.0f;
    bool _raycastTarget = false;
};

}  // namespace Engine
