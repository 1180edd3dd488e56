#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"

namespace _Tools::Helpers {

enum class ShaderPropertyType : int { Color = 0, Vector = 1, Float = 2, Range = 3, TexEnv = 4 };
RH_ENUM_NAMES(ShaderPropertyType, {"Color", 0}, {"Vector", 1}, {"Float", 2}, {"Range", 3}, {"TexEnv", 4})

/// One shader value a designer overrides.
struct ShaderPropertyValue {
    std::string propertyName;
    ShaderPropertyType type = ShaderPropertyType::Color;
    Engine::Color colorValue{1, 1, 1, 1};
    float floatValue = 0;
    Engine::Vector4 vectorValue{0, 0, 0, 0};
    Engine::Ref<Engine::Texture> textureValue;

    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, propertyName);
        RH_FIELD(v, type);
        RH_FIELD(v, colorValue);
        RH_FIELD(v, floatValue, Engine::FieldRange::Any());
        RH_FIELD(v, vectorValue);
        RH_FIELD(v, textureValue);
    }
};

/// The values laid over the renderer slots that hold one shared material.
struct MaterialOverride {
    bool isActive = false;
    bool canShowAll = false;
    Engine::Ref<Engine::Material> material;
    std::vector<ShaderPropertyValue> propertyOverrides;

    void VisitFields(Engine::FieldVisitor& v) {
        RH_FIELD(v, isActive);
        RH_FIELD(v, canShowAll);
        RH_FIELD(v, material);
        RH_FIELD(v, propertyOverrides);
    }
};

/// Gives one renderer its own shader values without touching any shared material: the values go
/// into a property block laid over the renderer, renderer-wide when every slot shares one
/// material, else slot by slot.
class MaterialPropertyOverride final : public Engine::Component {
    RH_COMPONENT(MaterialPropertyOverride)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _materialOverrides);
        RH_FIELD(v, _renderer);
    }

    std::vector<MaterialOverride>& MaterialOverrides() { return _materialOverrides; }
    Engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    Engine::PropertyBlock& Mpb() { return _mpb; }

    void ApplyMaterialProperties();
    void ClearMaterialProperties();
    static void ApplyOverrides(Engine::PropertyBlock& block, const std::vector<ShaderPropertyValue>& values);

    Engine::Color GetColorValue(std::string_view propertyName, int materialIndex) const;
    void SetColorProperty(std::string_view propertyName, const Engine::Color& value, int materialIndex);
    Engine::Vector4 GetVectorValue(std::string_view propertyName, int materialIndex) const;
    void SetVectorProperty(std::string_view propertyName, const Engine::Vector4& value, int materialIndex);
    float GetFloatValue(std::string_view propertyName, int materialIndex) const;
    void SetFloatProperty(std::string_view propertyName, float value, int materialIndex);
    const Engine::Texture* GetTextureValue(std::string_view propertyName, int materialIndex) const;
    void SetTextureProperty(std::string_view propertyName, Engine::Texture* value, int materialIndex);

protected:
    void Awake() override;

private:
    /// The record of `materialIndex` holding `propertyName` (the later of two equal names), or
    /// nullptr (an index outside the list is refused the same way). Looked up in the list itself,
    /// so records added at any time are found and nothing points into a list that may move.
    ShaderPropertyValue* Find(std::string_view propertyName, int materialIndex) const;
    const MaterialOverride* FirstFor(const Engine::Material* material) const;

    std::vector<MaterialOverride> _materialOverrides;
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::PropertyBlock _mpb;
};

}  // namespace _Tools::Helpers
