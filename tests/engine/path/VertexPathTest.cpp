/*
 * Tests the sampled form of a Bezier path: evenly spaced vertices with points, cumulative
 * distances, tangents and normals, from which questions about a distance or a nearby point are
 * answered. The tests build it from anchors and a spacing, then compare it with circles, lines and
 * corners whose lengths and directions can be worked out by hand. They cover the vertices
 * themselves as well as answers that fall between them, each way of handling the end, and paths
 * that have no length or run straight up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PathTestShapes.h"
#include "engine/path/VertexPath.h"

namespace {

using Engine::BezierAnchor;
using Engine::BezierPath;
using Engine::EndOfPathInstruction;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::VertexPath;
using PathTest::Near;

constexpr auto Loop = EndOfPathInstruction::Loop;
constexpr auto Reverse = EndOfPathInstruction::Reverse;
constexpr auto Stop = EndOfPathInstruction::Stop;
constexpr float kPi = std::numbers::pi_v<float>;

VertexPath Sample(const std::vector<Vector3>& points, bool closed, float spacing = 0.1f) {
    return VertexPath(BezierPath::Smooth(points, closed), spacing);
}

/// A closed square of side 10 in the ground plane with zero handles: straight sides, sharp corners.
VertexPath Square() {
    // With zero handles the control points sit on the anchors, so each side is straight but the
    // curve's derivative vanishes at the corners.
    std::vector<BezierAnchor> corners;
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(0, 0, 10)})
        corners.push_back({p, Vector3(0), Vector3(0)});
    return VertexPath(BezierPath(corners, true), 0.1f);
}

struct CircleCase {
    float radius;
    int anchors;
    // A share of the expected length. Cubic segments follow a circle less closely when each spans
    // a wider arc, so four anchors get 5e-4, about 0.03 on a length of 62.8, and 32 anchors get
    // 1e-5.
    float relativeTolerance;
};

TEST(VertexPath, SmoothClosedCircleIsTwoPiRLong) {
    const CircleCase cases[] = {
        {10, 4, 5e-4f}, {1, 16, 3e-5f}, {10, 8, 2e-5f}, {10, 32, 1e-5f}, {50, 24, 1e-5f}};
    for (const CircleCase& c : cases) {
        const VertexPath path = Sample(PathTest::Circle(c.radius, c.anchors), true);
        const float expected = 2 * kPi * c.radius;
        EXPECT_NEAR(path.GetLength(), expected, expected * c.relativeTolerance)
            << "radius " << c.radius << ", " << c.anchors << " anchors";
    }
}

struct SpacingCase {
    const char* name;
    std::vector<Vector3> points;
    bool closed;
    float spacing;
};

TEST(VertexPath, SamplesAreEvenlySpaced) {
    const SpacingCase cases[] = {
        {"circle", PathTest::Circle(10, 8), true, 0.1f},
        {"uneven anchors", {{0, 0, 0}, {1, 0, 0}, {30, 2, 10}, {31, 0, 40}, {-5, 0, 20}}, false, 0.25f},
        {"coarse spacing", PathTest::Circle(5, 6), true, 1.3f},
    };
    for (const SpacingCase& c : cases) {
        const VertexPath path = Sample(c.points, c.closed, c.spacing);
        const auto points = path.GetPoints();
        const auto distances = path.GetCumulativeDistances();
        const int count = path.GetVertexCount();
        // The requested spacing is a target: the length is split into the nearest whole number of
        // steps, with one more vertex than steps. The radius 5 circle is about 31.4 long, and 31.4
        // / 1.3 = 24.2 gives 24 steps and 25 vertices.
        ASSERT_EQ(count, static_cast<int>(std::round(path.GetLength() / c.spacing)) + 1) << c.name;
        // Rounding shifts the number of steps by at most a half, which bounds how far the real
        // spacing can be from the requested one. For those 24 steps that is 1.3 × 0.5 / 24, about
        // 0.027.
        EXPECT_NEAR(path.GetSpacing(), c.spacing, c.spacing * 0.5f / (count - 1)) << c.name;
        float worst = 0;
        for (int i = 1; i < count; ++i) {
            // This measures the straight gap between neighbours, which on a bend is shorter than
            // the arc. Steps of 1.3 on radius 5 lose about 0.3 percent, within the half percent
            // allowed below.
            worst = std::max(worst, std::abs(glm::length(points[i] - points[i - 1]) - path.GetSpacing()));
            EXPECT_NEAR(distances[i] - distances[i - 1], path.GetSpacing(), 1e-3f) << c.name;
        }
        EXPECT_LT(worst, path.GetSpacing() * 0.005f) << c.name;
        EXPECT_EQ(distances.front(), 0);
        // Compared exactly, because the last cumulative distance and the length must be the same
        // number.
        EXPECT_EQ(distances.back(), path.GetLength());
        if (c.closed) {
            // A closed path stores its starting point again as the last vertex, so the closing
            // stretch is sampled like the rest.
            EXPECT_TRUE(Near(points.back(), points.front(), 1e-4f)) << c.name;
        }
    }
}

// The line of length 100 along +z: the point at a distance is (0, 0, resolved distance).
struct LineCase {
    EndOfPathInstruction instruction;
    float distance;
    float expectedZ;
};

TEST(VertexPath, OpenLineFollowsTheEndOfPathInstruction) {
    const VertexPath path = Sample(PathTest::LineAlongZ(100), false);
    // The cases below assume a length of 100, so the test stops here if that does not hold.
    ASSERT_NEAR(path.GetLength(), 100, 1e-3f);
    const LineCase cases[] = {
        {Loop, 0, 0},        {Loop, 100, 0},     {Loop, -2.5f, 97.5f}, {Loop, 250, 50},
        {Reverse, 100, 100}, {Reverse, 150, 50}, {Reverse, -30, 30},   {Reverse, 230, 30},
        {Stop, 100, 100},    {Stop, 130, 100},   {Stop, -5, 0},        {Stop, 42.5f, 42.5f},
    };
    for (const LineCase& c : cases)
        EXPECT_TRUE(Near(path.GetPointAtDistance(c.distance, c.instruction), {0, 0, c.expectedZ}, 1e-3f))
            << Engine::EnumToString(c.instruction) << " at " << c.distance;
}

TEST(VertexPath, ClosedPathStartsAndEndsAtItsFirstAnchor) {
    const auto points = PathTest::Circle(10, 8);
    const VertexPath path = Sample(points, true);
    const float length = path.GetLength();
    for (auto instruction : {Loop, Reverse, Stop}) {
        EXPECT_TRUE(Near(path.GetPointAtDistance(0, instruction), points[0], 1e-4f));
        // Loop wraps the full length to 0, while Reverse and Stop stay on the last vertex; on a
        // closed path both are the same place.
        EXPECT_TRUE(Near(path.GetPointAtDistance(length, instruction), points[0], 1e-4f));
    }
    // Loop on a closed path circles it: negative distances count back from the end.
    EXPECT_TRUE(Near(path.GetPointAtDistance(-2.5f, Loop), path.GetPointAtDistance(length - 2.5f), 1e-4f));
    // The tolerance is wider because a float near 3 × 62.8 + 7 = 195 is coarser than one near 7.
    EXPECT_TRUE(Near(path.GetPointAtDistance(3 * length + 7, Loop), path.GetPointAtDistance(7), 1e-3f));
    // Reverse comes back the way it went; Stop holds the start.
    EXPECT_TRUE(
        Near(path.GetPointAtDistance(length + 4, Reverse), path.GetPointAtDistance(length - 4), 1e-3f));
    EXPECT_TRUE(Near(path.GetPointAtDistance(-4, Stop), points[0], 1e-4f));
}

TEST(VertexPath, PointAtDistanceFollowsTheCircleArc) {
    const float radius = 10;
    const VertexPath path = Sample(PathTest::Circle(radius, 32), true);
    for (float d : {1.0f, 15.7f, 31.4f, 50.0f}) {
        // Arc length over radius gives the angle: 15.7 / 10 = 1.57 is a quarter turn, so the point
        // is close to (0, 0, 10).
        const float angle = d / radius;
        EXPECT_TRUE(
            Near(path.GetPointAtDistance(d), {radius * std::cos(angle), 0, radius * std::sin(angle)}, 3e-3f))
            << "at " << d;
    }
}

TEST(VertexPath, RotationFacesAlongThePathWithTheNormalAsUp) {
    const VertexPath path = Sample(PathTest::Circle(10, 12), true);
    for (float d = 0.05f; d < path.GetLength(); d += 0.07f) {  // every heading, between vertices
        const Quaternion rotation = path.GetRotationAtDistance(d);
        // The heading is measured from two points 0.05 either side, independently of the path's
        // stored tangents. On a circle the chord between them is parallel to the tangent at their
        // middle.
        const Vector3 travel =
            glm::normalize(path.GetPointAtDistance(d + 0.05f) - path.GetPointAtDistance(d - 0.05f));
        EXPECT_TRUE(Near(rotation * Engine::Math::Forward, travel, 2e-3f)) << "at " << d;
        EXPECT_TRUE(Near(rotation * Engine::Math::Up, Engine::Math::Up, 1e-4f)) << "at " << d;
        EXPECT_TRUE(Near(path.GetDirectionAtDistance(d), travel, 2e-3f)) << "at " << d;
        // Left-handed: right is up × forward.
        EXPECT_TRUE(Near(rotation * Engine::Math::Right, glm::cross(Engine::Math::Up, travel), 2e-3f));
        // The placement is both answers at once, to the bit, whichever way the end is handled.
        for (auto instruction : {Loop, Reverse, Stop}) {
            // Two and a half lengths further on, the distance is off the path for each
            // instruction. Loop lands half a length past d, Reverse is on its forward leg for the
            // first half of the sweep and on its way back for the second, and Stop holds the end.
            const float far = d + 2.5f * path.GetLength();
            const VertexPath::Placement placement = path.GetPlacementAtDistance(far, instruction);
            EXPECT_EQ(placement.position, path.GetPointAtDistance(far, instruction));
            EXPECT_EQ(placement.rotation, path.GetRotationAtDistance(far, instruction));
        }
    }
}

TEST(VertexPath, RotationOfStraightRunsIsTheLookRotation) {
    struct Case {
        Vector3 to;
        Quaternion expected;
    };
    // Forward is +z, so a run along +z needs no rotation, one along +x a quarter turn about up,
    // and one along -z a half turn.
    const Case cases[] = {
        {{0, 0, 10}, Quaternion(1, 0, 0, 0)},
        {{10, 0, 0}, glm::angleAxis(kPi / 2, Vector3(0, 1, 0))},
        {{0, 0, -10}, glm::angleAxis(kPi, Vector3(0, 1, 0))},
    };
    for (const Case& c : cases) {
        const VertexPath path = Sample({Vector3(0), c.to}, false);
        const Quaternion rotation = path.GetRotationAtDistance(5);
        // The sign is dropped because opposite quaternions are the same rotation; for the half
        // turn w is almost zero, so either sign may come out.
        EXPECT_NEAR(std::abs(glm::dot(rotation, c.expected)), 1, 1e-5f) << c.to.x << ", " << c.to.z;
    }
}

TEST(VertexPath, NormalsStayPerpendicularAndUprightOnASlope) {
    const VertexPath path = Sample({{0, 0, 0}, {0, 10, 10}}, false);
    const Vector3 normal = path.GetNormalAtDistance(3);
    // Up loses its part along the path: (0, 1, 0) - 0.5 × (0, 1, 1) = (0, 0.5, -0.5), which
    // normalizes to the expected value.
    EXPECT_TRUE(Near(normal, glm::normalize(Vector3(0, 1, -1)), 1e-4f));
    const Quaternion rotation = path.GetRotationAtDistance(3);
    EXPECT_TRUE(Near(rotation * Engine::Math::Up, normal, 1e-4f));
    EXPECT_TRUE(Near(rotation * Engine::Math::Right, {1, 0, 0}, 1e-4f));  // no roll
}

TEST(VertexPath, NormalsCarryOverWhereThePathRunsAlongUp) {
    // Along, straight up a wall, and along again (zero handles: sharp corners). Up has no part
    // perpendicular to the wall, so the wall's normals come from the run before it: they face
    // back the way the path came.
    std::vector<BezierAnchor> anchors;
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 10, 10), Vector3(0, 10, 20)})
        anchors.push_back({p, Vector3(0), Vector3(0)});
    const VertexPath path(BezierPath(anchors, false), 0.1f);
    const auto points = path.GetPoints();
    const auto normals = path.GetNormals();
    int wall = 0, flat = 0;
    for (int i = 0; i < path.GetVertexCount(); ++i) {
        const Vector3& p = points[i];
        // Vertices within 0.5 of a corner are left out, since the normal changes over there.
        if (p.y > 0.5f && p.y < 9.5f) {
            ++wall;
            EXPECT_TRUE(Near(normals[i], {0, 0, -1}, 1e-4f)) << i;
        } else if (std::abs(p.z - 10) > 0.5f) {
            ++flat;
            EXPECT_TRUE(Near(normals[i], {0, 1, 0}, 1e-4f)) << i;
        }
    }
    // At 0.1 apart, the 9 units of wall checked hold about 90 vertices and the two flat runs of
    // 9.5 about 190. The limits sit just below, so the loop cannot pass by skipping them.
    EXPECT_GT(wall, 80);  // both kinds of vertex were seen
    EXPECT_GT(flat, 180);
}

TEST(VertexPath, NormalsOfAPathAlongUpAreConsistent) {
    const VertexPath path = Sample({{0, 0, 0}, {0, 10, 0}}, false);
    const auto normals = path.GetNormals();
    for (int i = 0; i < path.GetVertexCount(); ++i) {
        // With no earlier run to take a normal from, the choice of direction is free. The test
        // therefore asks only that it is the same at each vertex, perpendicular to the path and of
        // unit length.
        EXPECT_TRUE(Near(normals[i], normals[0], 1e-5f)) << i;
        EXPECT_NEAR(glm::dot(normals[i], path.GetTangents()[i]), 0, 1e-5f) << i;
    }
    EXPECT_NEAR(glm::length(normals[0]), 1, 1e-5f);
}

// The normal keeps to the up side of the path, so what rides on it is never upside down; an
// S-bend up a wall turns past vertical and back without a NaN or a normal below the horizon.
TEST(VertexPath, NormalsStayOnTheUpSide) {
    const VertexPath path = Sample({{0, 0, -10}, {0, 0, 0}, {0, 10, 0}, {0, 10, 10}}, false);
    for (int i = 0; i < path.GetVertexCount(); ++i) {
        const Vector3& n = path.GetNormals()[i];
        // A NaN fails this comparison, and the assertion ends the test at the first bad vertex.
        ASSERT_NEAR(glm::length(n), 1, 1e-4f) << i;
        EXPECT_NEAR(glm::dot(n, path.GetTangents()[i]), 0, 1e-3f) << i;
        // Where the path is vertical the normal is level and its y is about 0, so rounding may
        // take it slightly below.
        EXPECT_GE(n.y, -1e-4f) << i;
    }
}

TEST(VertexPath, ClosestDistanceAlongAnOpenLine) {
    const VertexPath path = Sample(PathTest::LineAlongZ(100), false);
    struct Case {
        Vector3 point;
        float distance;
    };
    // Offsets to the side do not count, and points beyond the ends give 0 or 100. The one at 0.05
    // lies between the first two vertices, so snapping to the nearest vertex would fail.
    const Case cases[] = {
        {{0, 0, 42}, 42}, {{3, -1, 42}, 42}, {{0, 5, 0.05f}, 0.05f}, {{0, 0, -20}, 0}, {{7, 0, 150}, 100}};
    for (const Case& c : cases) {
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.point), c.distance, 1e-3f);
        EXPECT_TRUE(Near(path.GetClosestPointOnPath(c.point), {0, 0, c.distance}, 1e-3f));
    }
}

TEST(VertexPath, ClosestDistanceOnACircleRoundTrips) {
    const VertexPath path = Sample(PathTest::Circle(10, 16), true);
    // The distances keep clear of 0 and of the full length of about 62.8, which are the same place
    // and would allow two answers.
    for (float d : {0.5f, 12.0f, 40.0f, 60.0f}) {
        const Vector3 onPath = path.GetPointAtDistance(d);
        // Pushed outward and lifted, the point still finds its own distance.
        const Vector3 away = onPath * 1.3f + Vector3(0, 2, 0);
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(away), d, 0.01f) << "at " << d;
    }
}

TEST(VertexPath, GivenZeroHandlesMakeStraightSidesWithUsableTangents) {
    const VertexPath path = Square();
    EXPECT_NEAR(path.GetLength(), 40, 1e-3f);
    EXPECT_TRUE(Near(path.GetPointAtDistance(5), {5, 0, 0}, 1e-3f));
    // The first side uses up 10 of the 15, leaving 5 along the second.
    EXPECT_TRUE(Near(path.GetPointAtDistance(15), {10, 0, 5}, 1e-3f));
    EXPECT_TRUE(Near(path.GetDirectionAtDistance(15), {0, 0, 1}, 1e-4f));
    // The derivative is zero at the corners, so normalizing it there would not give a unit
    // tangent; the corners need a direction all the same.
    for (const Vector3& t : path.GetTangents()) EXPECT_NEAR(glm::length(t), 1, 1e-4f);
}

TEST(VertexPath, PathsWithoutLengthAreASinglePoint) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector3 expected;
    };
    const Case cases[] = {{"no anchors", {}, {0, 0, 0}},
                          {"one anchor", {{1, 2, 3}}, {1, 2, 3}},
                          {"anchors at one place", {{4, 0, 4}, {4, 0, 4}, {4, 0, 4}}, {4, 0, 4}}};
    for (const Case& c : cases) {
        for (bool closed : {false, true}) {
            const VertexPath path = Sample(c.points, closed);
            EXPECT_EQ(path.GetLength(), 0) << c.name;
            EXPECT_EQ(path.GetVertexCount(), 1) << c.name;
            for (auto instruction : {Loop, Reverse, Stop}) {
                // The tolerance of 0 demands the anchor itself, or the origin when there are no
                // anchors, whatever the distance.
                EXPECT_TRUE(Near(path.GetPointAtDistance(12, instruction), c.expected, 0)) << c.name;
                const Quaternion r = path.GetRotationAtDistance(-3, instruction);
                // A single point has no direction to face, yet the rotation must still be made of
                // real numbers.
                EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(r.x, r.y, r.z, r.w)))) << c.name;
            }
            EXPECT_EQ(path.GetClosestDistanceAlongPath({9, 9, 9}), 0) << c.name;
        }
    }
}

TEST(VertexPath, SpacingThatIsNotPositiveFallsBackToTheDefault) {
    // NaN is listed because it is false in every ordered comparison: a check for spacing <= 0
    // alone would let it through.
    for (float spacing : {0.0f, -1.0f, std::nanf("")}) {
        const VertexPath path = Sample(PathTest::LineAlongZ(10), false, spacing);
        EXPECT_NEAR(path.GetSpacing(), VertexPath::kDefaultSpacing, 1e-5f);
    }
}

TEST(VertexPath, RebuildReplacesTheOldShape) {
    VertexPath path = Sample(PathTest::Circle(10, 8), true);
    path.Build(BezierPath::Smooth(PathTest::LineAlongZ(20), false), 0.5f);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_NEAR(path.GetLength(), 20, 1e-3f);
    // 20 / 0.5 = 40 steps give 41 vertices, where the circle had about 629. Entries left over from
    // it would show in these counts.
    EXPECT_EQ(path.GetVertexCount(), 41);
    EXPECT_EQ(path.GetNormals().size(), 41u);
    EXPECT_TRUE(Near(path.GetPointAtDistance(20, Stop), {0, 0, 20}, 1e-4f));
}

}  // namespace
