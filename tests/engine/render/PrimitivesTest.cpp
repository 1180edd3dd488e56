/*
 * Checks generated meshes: the primitive shapes, ribbons laid along a path, and the validation and
 * normal calculation of MeshData. A shared helper ties the winding of each triangle to its vertex
 * normals. Winding and normals flipped together would still agree, so the shapes also get a
 * separate test that their normals point outwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Primitives.h"

namespace Engine {
namespace {

// A shape and the corners of the bounding box it must have.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    glm::vec3 min, max;
};

// Cylinder and capsule are 2 high and 1 wide; the plane is 10 by 10 with no thickness.
const PrimitiveCase Primitives[] = {
    {PrimitiveType::Cube, "cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Every triangle winds to face the side its vertex normals point to, or it would be culled as a
// back face; and every normal is a unit vector.
void ExpectFacesAgreeWithNormals(const MeshData& mesh) {
    // Comes first because the loop below takes indices three at a time and uses them unchecked,
    // which needs a multiple of three and values in range.
    ASSERT_EQ(mesh.Validate(), "");
    for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product of two edges is perpendicular to the triangle, and its sign follows
        // the order of the corners: swapping b and c would turn it round.
        const glm::vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // A triangle without area has a zero cross product, which faces no side and would make the
        // check below meaningless.
        ASSERT_GT(glm::length(face), 1e-9f) << "triangle " << i / 3 << " is empty";
        // On curved shapes the corners have different normals, so their sum stands for the
        // triangle as a whole. Only the sign of the dot product counts, so the sum needs no
        // scaling.
        const glm::vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3 << " faces away from its normals";
    }
}

TEST(Primitives, HaveTheirUsualSizeAndFaceOutwards) {
    for (const PrimitiveCase& primitive : Primitives) {
        SCOPED_TRACE(primitive.name);
        const MeshData mesh = MakePrimitive(primitive.type);
        const Bounds bounds = mesh.ComputeBounds();
        ExpectNear(bounds.min, primitive.min);
        ExpectNear(bounds.max, primitive.max);
        ExpectFacesAgreeWithNormals(mesh);
        // Outward: the normal at each vertex points away from the centre (the plane's points up).
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            // The other shapes are centred on the origin, so a vertex position is itself a
            // direction outwards. The plane's vertices lie at y = 0, where a dot product with an
            // upright normal would be zero whichever way it faced.
            const glm::vec3 out =
                primitive.type == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : mesh.positions[i];
            ASSERT_GE(glm::dot(mesh.normals[i], out), 0.0f) << "vertex " << i << " normal points inwards";
        }
    }
}

TEST(Ribbon, LiesAcrossItsNormalsAndFacesThem) {
    const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 4}, {4, 0, 4}};
    const glm::vec3 normals[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const MeshData mesh = MakeRibbon(points, normals, 0.5f, closed);
        // Two vertices for each of the four points. A closed ribbon has no more, since its last
        // segment joins up with the first pair again.
        ASSERT_EQ(mesh.positions.size(), 8u);
        // Each segment is two triangles, or six indices: 18 for the open ribbon, and 24 with the
        // segment from the last point back to the first.
        EXPECT_EQ(mesh.indices.size(), (closed ? 4u : 3u) * 6u);
        ExpectFacesAgreeWithNormals(mesh);
        for (std::size_t i = 0; i < 4; ++i) {
            // The pair is one width apart at the bends too, with the path point halfway between.
            EXPECT_NEAR(glm::distance(mesh.positions[2 * i], mesh.positions[2 * i + 1]), 0.5f, 1e-5f);
            ExpectNear((mesh.positions[2 * i] + mesh.positions[2 * i + 1]) * 0.5f, points[i]);
        }
    }
    // Going along +z with +y up, the second vertex of each pair is on the right (+x).
    const MeshData straight = MakeRibbon(std::span(points, 2), std::span(normals, 2), 1.0f, false);
    // Half of the width 1.0 to the right of the first point.
    ExpectNear(straight.positions[1], {0.5f, 0, 0});
}

TEST(Ribbon, MovesAcrossAndUpAndBreaksIntoDashes) {
    // Twenty segments 0.1 long along +z: dashes 0.2 long 0.3 apart keep two segments of five.
    std::vector<glm::vec3> points, normals;
    // Twenty segments need 21 points, hence the <= in the condition.
    for (int i = 0; i <= 20; ++i) {
        points.push_back({0, 0, 0.1f * i});
        normals.push_back({0, 1, 0});
    }
    // The offset shifts the centre line to the right, here +x, and the lift moves it along the
    // normal, here +y.
    const MeshData rail = MakeRibbon(points, normals, RibbonShape{.width = 0.1f, .offset = 0.3f, .lift = 0.05f}, false);
    EXPECT_EQ(rail.indices.size(), 20u * 6u) << "solid without a dash";
    ExpectNear((rail.positions[0] + rail.positions[1]) * 0.5f, {0.3f, 0.05f, 0});  // to the right, and up
    const MeshData sleepers =
        MakeRibbon(points, normals, RibbonShape{.width = 1.0f, .dash = 0.2f, .gap = 0.3f}, false);
    // The path is 2.0 long and a dash with its gap takes 0.5, which gives four dashes; each covers
    // 0.2 / 0.1 = 2 segments, so 48 indices in all.
    EXPECT_EQ(sleepers.indices.size(), 4u * 2u * 6u) << "four dashes of two segments";
    EXPECT_EQ(sleepers.Validate(), "");
}

TEST(Ribbon, RefusesTooFewPointsOrMismatchedNormals) {
    const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    const glm::vec3 normals[] = {{0, 1, 0}, {0, 1, 0}};
    // A single point gives no segment and so no direction to lay the ribbon along.
    EXPECT_THROW(MakeRibbon(std::span(points, 1), std::span(normals, 1), 1.0f, false), std::invalid_argument);
    // Three points against two normals.
    EXPECT_THROW(MakeRibbon(points, normals, 1.0f, false), std::invalid_argument);
}

TEST(MeshData, ValidateNamesWhatIsWrong) {
    // The expected text is a fragment of the message, and an empty one means that the mesh is
    // valid. Normals may be left out, as in the first case. In the last case three positions allow
    // indices 0 to 2, and the entry at position 2 holds 3.
    const struct {
        const char* name;
        MeshData mesh;
        const char* expected;
    } cases[] = {
        {"fine", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2}}, ""},
        {"no positions", {{}, {}, {0, 1, 2}}, "no positions"},
        {"normals do not match",
         {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}}, {0, 1, 2}},
         "1 normals for 3"},
        {"not triangles", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1}}, "2 indices"},
        {"index out of range", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 3}}, "index 2 is 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = c.mesh.Validate();
        // Needs its own branch: searching for an empty string succeeds in any message, so a false
        // complaint about a valid mesh would go unnoticed.
        if (*c.expected == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
}

TEST(MeshData, RecalculatedNormalsFaceTheWindingSide) {
    // Clockwise seen from -z, so the triangle faces -z.
    MeshData mesh{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {0, 1, 2}};
    // The edges from the first corner are (0, 1, 0) and (1, 0, 0), and their cross product is (0,
    // 0, -1).
    mesh.RecalculateNormals();
    for (const glm::vec3& n : mesh.normals) ExpectNear(n, {0, 0, -1});
}

}  // namespace
}  // namespace Engine
