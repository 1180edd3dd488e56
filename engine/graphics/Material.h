#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/graphics/Texture.h"

namespace Engine {

/// A shared look: renderers reference one material (a template asset, loaded once) and never
/// change it; per-object tints go through property blocks.
class Material final : public Component {
    RH_COMPONENT(Material)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _color);
        RH_FIELD(v, _emission, 0);
        RH_FIELD(v, _unlit);
        RH_FIELD(v, _mainTexture);
    }
    /// The shader property "_Color".
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    /// Added light, 0 to 1: bright objects that read at a glance (the tower).
    float GetEmission() const { return _emission; }
    bool IsUnlit() const { return _unlit; }
    const Texture* GetMainTexture() const { return _mainTexture.Get(); }

private:
    Color _color{1, 1, 1, 1};
    float _emission = 0;
    bool _unlit = false;
    Ref<Texture> _mainTexture;
};

}  // namespace Engine
