#include "engine/render/Primitives.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int RoundSegments = 24;
constexpr int SphereRings = 16;
constexpr int CapsuleRingsPerEnd = 8;

std::uint32_t AddVertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    return std::uint32_t(mesh.positions.size() - 1);
}

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat square facing `normal`, of half size `half` around `center`.
void AddFace(MeshData& mesh, const glm::vec3& center, const glm::vec3& normal, const glm::vec3& u,
             float half) {
    // cross(u, v) == normal, so corners in (u, v) order wind to face the normal.
    const glm::vec3 v = glm::cross(normal, u);
    const std::uint32_t first = AddVertex(mesh, center + (-u - v) * half, normal);
    AddVertex(mesh, center + (u - v) * half, normal);
    AddVertex(mesh, center + (u + v) * half, normal);
    AddVertex(mesh, center + (-u + v) * half, normal);
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

// One ring of a surface of revolution about y: its radius, height and the normal of the profile
// in the (radial, y) plane.
struct ProfileRing {
    float radius;
    float y;
    glm::vec2 normal;
};

glm::vec3 OnCircle(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Revolves rings given from bottom to top into a smooth side surface facing outwards.
void AddRevolution(MeshData& mesh, std::span<const ProfileRing> rings) {
    const std::uint32_t first = std::uint32_t(mesh.positions.size());
    const std::uint32_t perRing = RoundSegments + 1;  // the seam vertex repeats the first
    for (const ProfileRing& ring : rings) {
        for (int s = 0; s <= RoundSegments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * float(s) / RoundSegments;
            const glm::vec3 normal = OnCircle(angle, ring.normal.x, ring.normal.y);
            AddVertex(mesh, OnCircle(angle, ring.radius, ring.y), glm::normalize(normal));
        }
    }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < std::uint32_t(RoundSegments); ++s) {
            const std::uint32_t a = first + r * perRing + s, b = a + 1;
            const std::uint32_t d = a + perRing, c = d + 1;
            // A zero-radius ring (a pole or a tip) would make one of the two triangles empty.
            if (rings[r].radius > 0.0f) AddTriangle(mesh, a, c, b);
            if (rings[r + 1].radius > 0.0f) AddTriangle(mesh, a, d, c);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& mesh, float radius, float y, float facing) {
    const glm::vec3 normal(0, facing, 0);
    const std::uint32_t center = AddVertex(mesh, {0, y, 0}, normal);
    for (int s = 0; s <= RoundSegments; ++s) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(s) / RoundSegments;
        AddVertex(mesh, OnCircle(angle, radius, y), normal);
    }
    for (std::uint32_t s = 0; s < std::uint32_t(RoundSegments); ++s) {
        const std::uint32_t a = center + 1 + s;
        if (facing > 0)
            AddTriangle(mesh, center, a + 1, a);
        else
            AddTriangle(mesh, center, a, a + 1);
    }
}

// Unit direction from a to b, zero when they coincide.
glm::vec3 Direction(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    return length > 1e-12f ? d / length : glm::vec3(0.0f);
}

MeshData MakeCube() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 normal(0.0f), u(0.0f);
            normal[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            AddFace(mesh, normal * 0.5f, normal, u, 0.5f);
        }
    }
    return mesh;
}

MeshData MakePlane() {
    MeshData mesh;
    AddFace(mesh, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 5.0f);
    return mesh;
}

// Rings of a sphere of `radius` centred at `centerY`, latitudes from `fromDegrees` to `toDegrees`.
void AddSphereRings(std::vector<ProfileRing>& rings, float radius, float centerY, float fromDegrees,
                    float toDegrees, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float latitude = glm::radians(fromDegrees + (toDegrees - fromDegrees) * float(i) / steps);
        const glm::vec2 normal(std::cos(latitude), std::sin(latitude));
        // Poles get an exact zero radius so their empty triangles are left out.
        const float ringRadius = std::abs(normal.x) < 1e-6f ? 0.0f : radius * normal.x;
        rings.push_back({ringRadius, centerY + radius * normal.y, normal});
    }
}

MeshData MakeSphere() {
    std::vector<ProfileRing> rings;
    AddSphereRings(rings, 0.5f, 0.0f, -90.0f, 90.0f, SphereRings);
    MeshData mesh;
    AddRevolution(mesh, rings);
    return mesh;
}

MeshData MakeCapsule() {
    std::vector<ProfileRing> rings;
    AddSphereRings(rings, 0.5f, -0.5f, -90.0f, 0.0f, CapsuleRingsPerEnd);
    AddSphereRings(rings, 0.5f, 0.5f, 0.0f, 90.0f, CapsuleRingsPerEnd);
    MeshData mesh;
    AddRevolution(mesh, rings);
    return mesh;
}

MeshData MakeCylinder() {
    const ProfileRing rings[] = {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}};
    MeshData mesh;
    AddRevolution(mesh, rings);
    AddCap(mesh, 0.5f, 1.0f, 1.0f);
    AddCap(mesh, 0.5f, -1.0f, -1.0f);
    return mesh;
}

MeshData MakeCone() {
    // The side rises 1 over a run of 0.5 inwards; its normal is perpendicular to that slope.
    const glm::vec2 side = glm::normalize(glm::vec2(1.0f, 0.5f));
    const ProfileRing rings[] = {{0.5f, -0.5f, side}, {0.0f, 0.5f, side}};
    MeshData mesh;
    AddRevolution(mesh, rings);
    AddCap(mesh, 0.5f, -0.5f, -1.0f);
    return mesh;
}

}  // namespace

MeshData MakePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return MakeCube();
        case PrimitiveType::Sphere:
            return MakeSphere();
        case PrimitiveType::Cylinder:
            return MakeCylinder();
        case PrimitiveType::Capsule:
            return MakeCapsule();
        case PrimitiveType::Cone:
            return MakeCone();
        case PrimitiveType::Plane:
            return MakePlane();
    }
    throw std::invalid_argument("unknown primitive type " + std::to_string(int(type)));
}

MeshData MakeRibbon(std::span<const glm::vec3> points, std::span<const glm::vec3> normals, float width,
                    bool closed) {
    return MakeRibbon(points, normals, RibbonShape{.width = width}, closed);
}

MeshData MakeRibbon(std::span<const glm::vec3> points, std::span<const glm::vec3> normals, const RibbonShape& shape,
                    bool closed) {
    if (points.size() < 2) throw std::invalid_argument("a ribbon needs at least two points");
    if (normals.size() != points.size())
        throw std::invalid_argument("a ribbon needs one normal per point, got " +
                                    std::to_string(normals.size()) + " normals for " +
                                    std::to_string(points.size()) + " points");
    const std::size_t count = points.size();
    MeshData mesh;
    mesh.positions.reserve(count * 2);
    mesh.normals.reserve(count * 2);
    // A tangent along the normal (or two equal points) leaves no "across"; the last one is kept.
    glm::vec3 across(1, 0, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const bool first = i == 0, last = i + 1 == count;
        const glm::vec3& previous = first ? (closed ? points[count - 1] : points[i]) : points[i - 1];
        const glm::vec3& next = last ? (closed ? points[0] : points[i]) : points[i + 1];
        const glm::vec3 normal = glm::normalize(normals[i]);
        // The bisector of the two segments' directions keeps "across" on the same side of both,
        // however sharp the turn; a tangent from point to point would not.
        const glm::vec3 side =
            glm::cross(normal, Direction(previous, points[i]) + Direction(points[i], next));
        const float length = glm::length(side);
        if (length > 1e-12f) across = side / length;
        const glm::vec3 centre = points[i] + across * shape.offset + normal * shape.lift;
        AddVertex(mesh, centre - across * (shape.width * 0.5f), normal);
        AddVertex(mesh, centre + across * (shape.width * 0.5f), normal);
    }
    const std::size_t segments = closed ? count : count - 1;
    const float period = shape.dash + shape.gap;
    float along = 0.0f;
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec3& from = points[i];
        const glm::vec3& to = points[(i + 1) % count];
        const float length = glm::distance(from, to);
        // A dashed strip keeps the segments whose middle falls on a dash.
        const bool drawn = shape.dash <= 0.0f || std::fmod(along + length * 0.5f, period) < shape.dash;
        along += length;
        if (!drawn) continue;
        const std::uint32_t a = std::uint32_t(2 * i), b = a + 1;
        const std::uint32_t d = std::uint32_t(2 * ((i + 1) % count)), c = d + 1;
        AddTriangle(mesh, a, d, c);
        AddTriangle(mesh, a, c, b);
    }
    return mesh;
}

}  // namespace Engine
