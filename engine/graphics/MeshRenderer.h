#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/PropertyBlock.h"

namespace Engine {

/// The meshes the renderer makes in code; Ribbon follows the Path on the same object.
enum class MeshKind { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Ribbon };
RH_ENUM_NAMES(MeshKind, {"Cube", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3}, {"Cone", 4}, {"Plane", 5},
              {"Ribbon", 6})

/// Draws a mesh with shared materials, one per slot, and optional property blocks laid over
/// them: one renderer-wide, or one per slot.
class MeshRenderer final : public Component {
    RH_COMPONENT(MeshRenderer)
public:
    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _mesh);
        RH_FIELD(v, _sharedMaterials);
        RH_FIELD(v, _castShadows);
        RH_FIELD(v, _ribbonWidth, 0);
        RH_FIELD(v, _ribbonOffset, FieldRange::Any());
        RH_FIELD(v, _ribbonLift, FieldRange::Any());
        RH_FIELD(v, _ribbonDash, 0);
        RH_FIELD(v, _ribbonGap, 0);
    }

    MeshKind GetMesh() const { return _mesh; }
    void SetMesh(MeshKind mesh) { _mesh = mesh; }
    int GetMaterialCount() const { return static_cast<int>(_sharedMaterials.size()); }
    /// The shared material of a slot, or nullptr.
    Material* GetSharedMaterial(int slot) const {
        return slot >= 0 && slot < GetMaterialCount() ? _sharedMaterials[slot].Get() : nullptr;
    }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) {
        _sharedMaterials = std::move(materials);
        _slotBlocks.resize(_sharedMaterials.size());
        _slotHasBlock.resize(_sharedMaterials.size(), false);
    }
    bool CastsShadows() const { return _castShadows; }
    float GetRibbonWidth() const { return _ribbonWidth; }
    /// A ribbon's move across its path and up from it, and its dashes and gaps (no dash: solid).
    float GetRibbonOffset() const { return _ribbonOffset; }
    float GetRibbonLift() const { return _ribbonLift; }
    float GetRibbonDash() const { return _ribbonDash; }
    float GetRibbonGap() const { return _ribbonGap; }

    /// Lays `block` over every slot (a copy is kept); nullptr removes the renderer-wide block.
    void SetPropertyBlock(const PropertyBlock* block);
    /// Lays `block` over one slot; nullptr removes that slot's block.
    void SetPropertyBlock(const PropertyBlock* block, int slot);
    bool HasPropertyBlock() const { return _hasBlock; }
    bool HasPropertyBlock(int slot) const {
        return slot >= 0 && slot < static_cast<int>(_slotHasBlock.size()) && _slotHasBlock[slot];
    }
    /// The colour a slot shows: its own block's "_Color", else the renderer-wide block's, else the
    /// material's (white without a material).
    Color ResolveColor(int slot) const;

protected:
    void Awake() override { SetSharedMaterials(std::move(_sharedMaterials)); }

private:
    MeshKind _mesh = MeshKind::Cube;
    std::vector<Ref<Material>> _sharedMaterials;
    bool _castShadows = true;
    float _ribbonWidth = 0.6f;
    float _ribbonOffset = 0.0f;
    float _ribbonLift = 0.0f;
    float _ribbonDash = 0.0f;
    float _ribbonGap = 0.0f;
    PropertyBlock _block;
    bool _hasBlock = false;
    std::vector<PropertyBlock> _slotBlocks;
    std::vector<bool> _slotHasBlock;
};

}  // namespace Engine
