#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// How a label's lines sit across its rectangle; vertically they are always centred.
enum class TextAlignment { Left, Center, Right };
RH_ENUM_NAMES(TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2})

/// A text label: the text, its colour and size; drawn in screen space in its object's rectangle
/// (RectLayout), or in the world when `_worldSpace` is set (floating reward labels). The font
/// size is in canvas units (the em's height) and follows the object's scale. With `_wrap` the
/// text breaks at spaces to fit the rectangle's width; without it, one line stays one line.
class TextLabel final : public Component {
    RH_COMPONENT(TextLabel)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _text);
        RH_FIELD(v, _color);
        RH_FIELD(v, _fontSize, 1);
        RH_FIELD(v, _alignment);
        RH_FIELD(v, _wrap);
        RH_FIELD(v, _worldSpace);
    }
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetFontSize() const { return _fontSize; }
    TextAlignment GetAlignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Wraps() const { return _wrap; }
    bool IsWorldSpace() const { return _worldSpace; }

private:
    std::string _text;
    Color _color{1, 1, 1, 1};
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::Center;
    bool _wrap = false;
    bool _worldSpace = false;
};

}  // namespace Engine
