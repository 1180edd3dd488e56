/*
 * Keeps copies of property blocks for the whole renderer and for single slots, and resolves a
 * slot's colour from them.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(Engine::MeshRenderer);

namespace Engine {

void MeshRenderer::SetPropertyBlock(const PropertyBlock* block) {
    // The flag alone switches the block off; its old contents stay stored but unread.
    _hasBlock = block != nullptr;
    if (block) _block = *block;
}

void MeshRenderer::SetPropertyBlock(const PropertyBlock* block, int slot) {
    if (slot < 0 || slot >= GetMaterialCount()) return;
    // Passing the materials through the setter sizes the slot vectors, needed when this runs
    // before Awake.
    if (_slotBlocks.size() < _sharedMaterials.size()) SetSharedMaterials(std::move(_sharedMaterials));
    _slotHasBlock[slot] = block != nullptr;
    if (block) _slotBlocks[slot] = *block;
}

Color MeshRenderer::ResolveColor(int slot) const {
    Color color;
    if (HasPropertyBlock(slot) && _slotBlocks[slot].TryGetColor("_Color", color)) return color;
    if (_hasBlock && _block.TryGetColor("_Color", color)) return color;
    if (const Material* material = GetSharedMaterial(slot)) return material->GetColor();
    return Color{1, 1, 1, 1};
}

}  // namespace Engine
