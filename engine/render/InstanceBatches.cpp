#include "engine/render/InstanceBatches.h"

#include <algorithm>

namespace Engine {
namespace {

bool Mirrors(const glm::mat4& model) { return glm::determinant(glm::mat3(model)) < 0.0f; }

// Opaque sort key: items of one mesh and handedness are adjacent, casters before the rest.
std::uint32_t OpaqueKey(const DrawItem& item) {
    return ((item.mesh.index * 2u + (Mirrors(item.model) ? 1u : 0u)) * 2u) + (item.castsShadow ? 0u : 1u);
}

InstanceData ToInstance(const DrawItem& item) { return {item.model, item.color, item.unlit ? 1.0f : 0.0f}; }

}  // namespace

void InstanceBatches::Build(std::span<const DrawItem> items, const HandleTable<Mesh>& meshes,
                            const glm::vec3& cameraPosition, const glm::vec3& cameraForward) {
    _instances.clear();
    _opaque.clear();
    _blended.clear();
    _order.clear();
    _keys.clear();
    _blendedOrder.clear();
    _skipped = 0;
    _keyCounts.assign(std::size_t(meshes.End()) * 4, 0);

    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!meshes.IsValid(item.mesh)) {
            if (_skipped++ == 0) _firstSkippedMesh = item.mesh;
            continue;
        }
        if (item.color.a < 1.0f) {
            const float depth = glm::dot(glm::vec3(item.model[3]) - cameraPosition, cameraForward);
            _blendedOrder.emplace_back(depth, i);
        } else {
            const std::uint32_t key = OpaqueKey(item);
            ++_keyCounts[key];
            _order.push_back(i);
            _keys.push_back(key);
        }
    }

    // Each key's first slot, then every opaque item into its slot.
    std::uint32_t offset = 0;
    for (std::uint32_t& slot : _keyCounts) {
        const std::uint32_t count = slot;
        slot = offset;
        offset += count;
    }
    // Opaque and blended instances share the buffer. Resizing a vector past its capacity grows it
    // to the exact size, so a scene gaining an object a frame would reallocate every frame.
    const std::size_t instanceCount = _order.size() + _blendedOrder.size();
    if (instanceCount > _instances.capacity())
        _instances.reserve(std::max(instanceCount, _instances.capacity() * 2));
    _instances.resize(_order.size());
    for (std::size_t k = 0; k < _order.size(); ++k) {
        _instances[_keyCounts[_keys[k]]++] = ToInstance(items[_order[k]]);
    }
    // _keyCounts[key] now holds the end of each key's range.
    std::uint32_t begin = 0;
    for (std::uint32_t group = 0; group < meshes.End() * 2; ++group) {
        const std::uint32_t castersEnd = _keyCounts[group * 2], end = _keyCounts[group * 2 + 1];
        if (end > begin)
            _opaque.push_back({meshes.At(group / 2), group % 2 == 1, begin, end - begin, castersEnd - begin});
        begin = end;
    }

    std::sort(_blendedOrder.begin(), _blendedOrder.end(), [](const auto& a, const auto& b) {
        // Equal depths keep submission order, so overlapping items do not flicker.
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    for (const auto& [depth, index] : _blendedOrder) {
        const DrawItem& item = items[index];
        const bool mirrored = Mirrors(item.model);
        if (_blended.empty() || _blended.back().mesh != item.mesh || _blended.back().mirrored != mirrored)
            _blended.push_back({item.mesh, mirrored, std::uint32_t(_instances.size()), 0, 0});
        ++_blended.back().count;
        _instances.push_back(ToInstance(item));
    }
}

}  // namespace Engine
