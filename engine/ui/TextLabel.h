#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// A text label: the text, its colour and size; drawn in screen space, or in the world when
/// `_worldSpace` is set (floating reward labels).
class TextLabel final : public Component {
    RH_COMPONENT(TextLabel)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _text);
        RH_FIELD(v, _color);
        RH_FIELD(v, _fontSize);
        RH_FIELD(v, _rect);
        RH_FIELD(v, _worldSpace);
    }
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetFontSize() const { return _fontSize; }
    const Vector4& GetRect() const { return _rect; }
    bool IsWorldSpace() const { return _worldSpace; }

private:
    std::string _text;
    Color _color{1, 1, 1, 1};
    float _fontSize = 36;
    Vector4 _rect{0, 0, 200, 50};
    bool _worldSpace = false;
};

}  // namespace Engine
