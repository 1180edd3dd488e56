#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace Engine {

/// Per-instance attributes as the mesh shaders read them.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    float unlit;
};

/// A run of instances of one mesh drawn with one instanced call.
struct InstanceBatch {
    MeshId mesh;
    /// The instances' transforms mirror (negative determinant), which turns their faces inside out.
    bool mirrored;
    std::uint32_t first;
    std::uint32_t count;
    /// How many instances at the start of the run cast shadows.
    std::uint32_t casterCount;
};

/// Sorts a frame's draw items into instanced batches, so the number of draw calls follows the
/// number of meshes in view, not the number of objects. Opaque items are grouped by mesh with
/// their shadow casters first; blended items (alpha < 1) follow, far to near, in runs of one mesh.
/// Keeps its buffers between frames.
class InstanceBatches {
public:
    /// Rebuilds the batches. Items whose mesh is not a valid id of `meshes` are skipped.
    void Build(std::span<const DrawItem> items, const HandleTable<Mesh>& meshes,
               const glm::vec3& cameraPosition, const glm::vec3& cameraForward);

    /// Every instance, in batch order.
    const std::vector<InstanceData>& GetInstances() const { return _instances; }
    std::span<const InstanceBatch> GetOpaque() const { return _opaque; }
    std::span<const InstanceBatch> GetBlended() const { return _blended; }
    /// Items left out because their mesh does not exist, and the first such mesh id.
    std::size_t GetSkippedCount() const { return _skipped; }
    MeshId GetFirstSkippedMesh() const { return _firstSkippedMesh; }

private:
    std::vector<InstanceData> _instances;
    std::vector<InstanceBatch> _opaque;
    std::vector<InstanceBatch> _blended;
    // Counting sort of opaque items by (mesh, mirrored, not a caster).
    std::vector<std::uint32_t> _keyCounts;
    std::vector<std::uint32_t> _order;
    std::vector<std::uint32_t> _keys;
    // Blended items by distance along the view, farthest first.
    std::vector<std::pair<float, std::uint32_t>> _blendedOrder;
    std::size_t _skipped = 0;
    MeshId _firstSkippedMesh;
};

}  // namespace Engine
