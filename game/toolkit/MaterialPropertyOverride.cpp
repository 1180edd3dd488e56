/*
 * Gives a renderer its own shader property values through property blocks, leaving the shared
 * materials unedited. Each record pairs a material with a list of values; applying matches the
 * records to the renderer's slots and fills one reusable block. The setters change a stored value
 * and then apply everything again, so the records remain the source of what the renderer shows,
 * and the getters read the records and not the renderer.
 */
#include "game/toolkit/MaterialPropertyOverride.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Tools::Helpers::MaterialPropertyOverride);

namespace _Tools::Helpers {

void MaterialPropertyOverride::Awake() { ApplyMaterialProperties(); }

const MaterialOverride* MaterialPropertyOverride::FirstFor(const Engine::Material* material) const {
    // The first record for the material decides, active or not.
    for (const MaterialOverride& record : _materialOverrides)
        if (record.material.Get() == material) return &record;
    // No record for the material: the callers treat this like an inactive record and remove the
    // block.
    return nullptr;
}

void MaterialPropertyOverride::ApplyMaterialProperties() {
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || renderer->GetMaterialCount() == 0) return;
    const int slots = renderer->GetMaterialCount();
    bool shared = true;
    // Each slot is compared with slot 0 and the loop stops at the first difference. A renderer
    // with one slot never enters the loop and counts as shared.
    for (int i = 1; i < slots && shared; ++i) shared = renderer->GetSharedMaterial(i) == renderer->GetSharedMaterial(0);

    // With one material throughout, a single block set without a slot index serves the whole
    // renderer.
    if (shared) {
        _mpb.Clear();
        const MaterialOverride* record = FirstFor(renderer->GetSharedMaterial(0));
        if (record && record->isActive) {
            ApplyOverrides(_mpb, record->propertyOverrides);
            renderer->SetPropertyBlock(&_mpb);
        } else {
            // Passing null takes away a block set earlier, so a record that has been switched off
            // stops showing its values.
            renderer->SetPropertyBlock(nullptr);
        }
        return;
    }
    for (int i = 0; i < slots; ++i) {
        const MaterialOverride* record = FirstFor(renderer->GetSharedMaterial(i));
        if (record && record->isActive) {
            // The same block is reused for each slot, so it is emptied first; otherwise values
            // written for slot 0 would carry over into slot 1.
            _mpb.Clear();
            ApplyOverrides(_mpb, record->propertyOverrides);
            renderer->SetPropertyBlock(&_mpb, i);
        } else {
            renderer->SetPropertyBlock(nullptr, i);
        }
    }
}

void MaterialPropertyOverride::ClearMaterialProperties() {
    // Like applying, clearing leaves a renderer without material slots alone.
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || renderer->GetMaterialCount() == 0) return;
    // Applying sets either one block for the whole renderer or one per slot, depending on its
    // materials, so both kinds are removed here.
    renderer->SetPropertyBlock(nullptr);
    for (int i = 0; i < renderer->GetMaterialCount(); ++i) renderer->SetPropertyBlock(nullptr, i);
}

void MaterialPropertyOverride::ApplyOverrides(Engine::PropertyBlock& block,
                                              const std::vector<ShaderPropertyValue>& values) {
    // Values are written in list order, so when a name occurs twice with the same type, the later
    // entry is written last.
    for (const ShaderPropertyValue& value : values) {
        switch (value.type) {
            case ShaderPropertyType::Color: block.SetColor(value.propertyName, value.colorValue); break;
            case ShaderPropertyType::Vector: block.SetVector(value.propertyName, value.vectorValue); break;
            case ShaderPropertyType::Float:
            // Range shares the float field, as a range is a float with limits and no limit is
            // enforced here.
            case ShaderPropertyType::Range: block.SetFloat(value.propertyName, value.floatValue); break;
            case ShaderPropertyType::TexEnv:
                // An entry without a texture writes nothing to the block.
                if (const Engine::Texture* texture = value.textureValue.Get()) block.SetTexture(value.propertyName, texture);
                break;
        }
    }
}

// The index counts override records, not the renderer's material slots. An index out of range,
// negative ones included, finds nothing, as does an unknown name.
ShaderPropertyValue* MaterialPropertyOverride::Find(std::string_view propertyName, int materialIndex) const {
    if (materialIndex < 0 || materialIndex >= static_cast<int>(_materialOverrides.size())) return nullptr;
    const std::vector<ShaderPropertyValue>& values = _materialOverrides[materialIndex].propertyOverrides;
    // The search runs from the back to match the order of writing: with two entries of one name,
    // the later one is found. The cast lets the const getters and the setters share this search.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        if (it->propertyName == propertyName) return const_cast<ShaderPropertyValue*>(&*it);
    return nullptr;
}

Engine::Color MaterialPropertyOverride::GetColorValue(std::string_view name, int index) const {
    const ShaderPropertyValue* value = Find(name, index);
    // The entry's type is not consulted: asking for the colour of a float entry returns whatever
    // its colour field holds. Transparent black stands for a missing entry, so a caller cannot
    // tell it from a stored one.
    return value ? value->colorValue : Engine::Color{0, 0, 0, 0};
}
void MaterialPropertyOverride::SetColorProperty(std::string_view name, const Engine::Color& color, int index) {
    // Only an existing entry can be changed; an unknown name adds nothing and skips the reapply.
    // The entry's type stays as it is, so a colour stored in a float entry never reaches the
    // block.
    if (ShaderPropertyValue* value = Find(name, index)) {
        value->colorValue = color;
        ApplyMaterialProperties();
    }
}
Engine::Vector4 MaterialPropertyOverride::GetVectorValue(std::string_view name, int index) const {
    const ShaderPropertyValue* value = Find(name, index);
    return value ? value->vectorValue : Engine::Vector4(0);
}
void MaterialPropertyOverride::SetVectorProperty(std::string_view name, const Engine::Vector4& vector, int index) {
    if (ShaderPropertyValue* value = Find(name, index)) {
        value->vectorValue = vector;
        ApplyMaterialProperties();
    }
}
float MaterialPropertyOverride::GetFloatValue(std::string_view name, int index) const {
    const ShaderPropertyValue* value = Find(name, index);
    return value ? value->floatValue : 0.0f;
}
void MaterialPropertyOverride::SetFloatProperty(std::string_view name, float number, int index) {
    if (ShaderPropertyValue* value = Find(name, index)) {
        value->floatValue = number;
        ApplyMaterialProperties();
    }
}
const Engine::Texture* MaterialPropertyOverride::GetTextureValue(std::string_view name, int index) const {
    const ShaderPropertyValue* value = Find(name, index);
    // Null can mean either that no entry was found or that the entry holds no texture.
    return value ? value->textureValue.Get() : nullptr;
}
void MaterialPropertyOverride::SetTextureProperty(std::string_view name, Engine::Texture* texture, int index) {
    if (ShaderPropertyValue* value = Find(name, index)) {
        value->textureValue = texture;
        // Applying starts from an emptied block, so setting a null texture drops the one this
        // entry supplied before.
        ApplyMaterialProperties();
    }
}

}  // namespace _Tools::Helpers
