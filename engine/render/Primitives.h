#pragma once
// Meshes made in code, sized like the primitives designers know from other engines.
#include <cstdint>
#include <span>

#include "engine/render/MeshData.h"

namespace Engine {

enum class PrimitiveType : std::uint8_t {
    Cube,      ///< 1 x 1 x 1, centred.
    Sphere,    ///< Diameter 1, centred.
    Cylinder,  ///< Height 2 along y, radius 0.5, centred.
    Capsule,   ///< Height 2 along y including its round ends, radius 0.5, centred.
    Cone,      ///< Height 1 along y with its tip up, base radius 0.5, centred.
    Plane,     ///< 10 x 10 on the XZ plane through the origin, facing +y.
};
inline constexpr int PrimitiveTypeCount = 6;

/// The mesh of a primitive.
MeshData MakePrimitive(PrimitiveType type);

/// A flat strip `width` wide along `points`, lying across each point's `normals` entry and
/// facing it (a track seen from above). A closed strip joins the last point back to the first.
/// Throws std::invalid_argument when there are fewer than two points or the counts differ.
MeshData MakeRibbon(std::span<const glm::vec3> points, std::span<const glm::vec3> normals, float width,
                    bool closed);

/// How a strip lies along its points: its width, how far it is moved across (+ to the right of
/// the way the points go, seen from the normal's side) and up the normals, and, with a dash
/// length, broken into dashes `dash` long `gap` apart along the way (a railway's sleepers).
struct RibbonShape {
    float width = 1.0f;
    float offset = 0.0f;
    float lift = 0.0f;
    float dash = 0.0f;
    float gap = 0.0f;
    bool operator==(const RibbonShape&) const = default;
};
MeshData MakeRibbon(std::span<const glm::vec3> points, std::span<const glm::vec3> normals, const RibbonShape& shape,
                    bool closed);

}  // namespace Engine
