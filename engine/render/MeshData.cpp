/*
 * Checks a mesh held in CPU memory, gives it normals and measures its box. RecalculateNormals()
 * follows the indices without checking them, so they must already be in range, which Validate()
 * establishes. The bounds come from the positions alone, whether or not a triangle uses them.
 */
#include "engine/render/MeshData.h"

#include <glm/geometric.hpp>

namespace Engine {

std::string MeshData::Validate() const {
    if (positions.empty()) return "the mesh has no positions";
    if (!normals.empty() && normals.size() != positions.size())
        return "the mesh has " + std::to_string(normals.size()) + " normals for " +
               std::to_string(positions.size()) + " positions";
    if (indices.empty() || indices.size() % 3 != 0)
        return "the mesh has " + std::to_string(indices.size()) + " indices, not a positive multiple of 3";
    // Indices are unsigned, so only the upper end needs a check: with 4 positions, 3 passes and 4
    // is reported.
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positions.size())
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                   ", past the last of " + std::to_string(positions.size()) + " positions";
    return {};
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    // An incomplete last triangle is left out: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        const glm::vec3& b = positions[indices[i + 1]];
        const glm::vec3& c = positions[indices[i + 2]];
        // Unnormalised, so larger triangles weigh more.
        const glm::vec3 faceNormal = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += faceNormal;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex in no triangle, or whose face normals cancel out, has no direction; it points
        // up instead of dividing by zero.
        n = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
    }
}

Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    // Starting from a real position keeps the origin out of a box that lies away from it.
    Bounds bounds{positions[0], positions[0]};
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

}  // namespace Engine
