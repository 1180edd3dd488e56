#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// A screen-space picture: a colour and a horizontal fill amount (0 empty, 1 full).
class Image final : public Component {
    RH_COMPONENT(Image)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _color);
        RH_FIELD(v, _fillAmount);
        RH_FIELD(v, _rect);
    }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount; }
    /// Position and size on the reference canvas (x, y from the top-left, width, height).
    const Vector4& GetRect() const { return _rect; }

private:
    Color _color{1, 1, 1, 1};
    float _fillAmount = 1.0f;
    Vector4 _rect{0, 0, 100, 100};
};

}  // namespace Engine
