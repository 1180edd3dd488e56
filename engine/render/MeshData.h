#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Engine {

/// Axis-aligned box in a mesh's own space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

/// Triangles in CPU memory, ready to hand to the renderer.
///
/// A triangle (a, b, c) faces the side cross(b - a, c - a) points to; seen from that side its
/// corners run clockwise, as in other left-handed engines. Only front faces are drawn.
struct MeshData {
    std::vector<glm::vec3> positions;
    /// One per position, unit length. Left empty, RecalculateNormals() fills it.
    std::vector<glm::vec3> normals;
    /// Three per triangle, each an index into `positions`.
    std::vector<std::uint32_t> indices;

    /// Empty when the mesh can be drawn, else what is wrong with it.
    std::string Validate() const;
    /// Smooth normals: every vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    /// Box around every position (a zero box for an empty mesh).
    Bounds ComputeBounds() const;
};

}  // namespace Engine
