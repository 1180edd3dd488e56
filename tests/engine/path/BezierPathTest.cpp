/*
 * Builds cubic Bezier paths from anchor points and checks their segment counts, their automatic
 * handles and what a transform does to the curve. Some tests go through Smooth and ask the
 * finished path by segment index and a parameter from 0 to 1. Others call ComputeAutoHandles to
 * look at the handles themselves, which are offsets from their anchor. Expected values come from
 * geometry, so the tolerances only have to absorb rounding.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "PathTestShapes.h"
#include "engine/path/BezierPath.h"

namespace {

using Engine::BezierAnchor;
using Engine::BezierPath;
using Engine::Vector3;
using PathTest::Near;

struct SegmentCase {
    int anchors;
    bool closed;
    int segments;
};

TEST(BezierPath, SegmentCountFollowsAnchorsAndClosure) {
    // Below two anchors there is no segment, closed or not. From two on, an open path has one
    // fewer than its anchors and a closed one has as many: 5 anchors give 4 or 5.
    const SegmentCase cases[] = {{0, false, 0}, {0, true, 0}, {1, false, 0}, {1, true, 0},
                                 {2, false, 1}, {2, true, 2}, {5, false, 4}, {5, true, 5}};
    for (const SegmentCase& c : cases) {
        const auto points = PathTest::Circle(3, c.anchors);
        EXPECT_EQ(BezierPath::Smooth(points, c.closed).GetSegmentCount(), c.segments)
            << c.anchors << " anchors, closed " << c.closed;
    }
}

struct SmoothCase {
    const char* name;
    std::vector<Vector3> points;
    bool closed;
};

// Automatic handles must give a curve without kinks: at every anchor the direction arriving
// equals the direction leaving, whatever the spacing of the anchors.
TEST(BezierPath, AutomaticHandlesAreSmoothAtEveryAnchor) {
    const SmoothCase cases[] = {
        {"circle", PathTest::Circle(10, 6), true},
        {"zigzag", {{0, 0, 0}, {5, 0, 5}, {0, 0, 10}, {5, 0, 15}}, false},
        {"uneven", {{0, 0, 0}, {1, 0, 0}, {30, 2, 10}, {31, 0, 40}, {-5, 0, 20}}, true},
    };
    for (const SmoothCase& c : cases) {
        const BezierPath path = BezierPath::Smooth(c.points, c.closed);
        const int segments = path.GetSegmentCount();
        for (int s = 0; s < segments; ++s) {
            // Nothing arrives at the first anchor of an open path, so there is no join to compare.
            const bool joinsPrevious = c.closed || s > 0;
            if (!joinsPrevious) continue;
            // Adding the count keeps the index from going negative: for s = 0 of 6, (0 - 1 + 6) %
            // 6 = 5, the closing segment.
            const int previous = (s - 1 + segments) % segments;
            const Vector3 arriving = glm::normalize(path.Derivative(previous, 1));
            const Vector3 leaving = glm::normalize(path.Derivative(s, 0));
            EXPECT_TRUE(Near(arriving, leaving, 1e-4f)) << c.name << " anchor " << s;
        }
    }
}

TEST(BezierPath, AutomaticHandlesOnACircleAreTangentToIt) {
    const auto points = PathTest::Circle(10, 8);
    std::vector<BezierAnchor> anchors;
    BezierPath::ComputeAutoHandles(points, true, anchors);
    ASSERT_EQ(anchors.size(), points.size());
    for (const BezierAnchor& a : anchors) {
        // The circle is centred on the origin, so a position is also a radius, and a tangent has a
        // zero dot product with it.
        EXPECT_NEAR(glm::dot(glm::normalize(a.handleOut), glm::normalize(a.position)), 0, 1e-5f);
        EXPECT_TRUE(Near(a.handleIn, -a.handleOut, 1e-4f));
    }
}

TEST(BezierPath, OpenEndsAimAtTheNeighbouringHandle) {
    const std::vector<Vector3> points{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}};
    const BezierPath path = BezierPath::Smooth(points, false);
    const auto first = path.GetSegment(0);
    // The start handle points at the second anchor's incoming handle, not straight at the anchor.
    EXPECT_TRUE(Near(glm::normalize(first[1] - first[0]), glm::normalize(first[2] - first[0]), 1e-5f));
    const auto last = path.GetSegment(1);
    EXPECT_TRUE(Near(glm::normalize(last[2] - last[3]), glm::normalize(last[1] - last[3]), 1e-5f));
}

TEST(BezierPath, RepeatedAnchorsGiveFiniteHandles) {
    // Neighbours at the same place have no direction between them; normalizing that zero vector
    // would give NaN.
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}};
    for (bool closed : {false, true}) {
        std::vector<BezierAnchor> anchors;
        BezierPath::ComputeAutoHandles(points, closed, anchors);
        for (const BezierAnchor& a : anchors) {
            EXPECT_FALSE(glm::any(glm::isnan(a.handleIn)));
            EXPECT_FALSE(glm::any(glm::isnan(a.handleOut)));
        }
    }
}

TEST(BezierPath, TransformCarriesTheCurveExactly) {
    BezierPath path = BezierPath::Smooth(PathTest::Circle(4, 5), true);
    // Transform changes the path in place, so the copy has to be taken first.
    const BezierPath original = path;
    // Points are scaled, then rotated, then moved. Such a map may be applied to the control points
    // or to the evaluated point with the same result, even with uneven scale.
    const Engine::Matrix4 m = glm::translate(Engine::Matrix4(1), Vector3(3, -2, 7)) *
                              glm::rotate(Engine::Matrix4(1), 0.7f, glm::normalize(Vector3(1, 2, 0))) *
                              glm::scale(Engine::Matrix4(1), Vector3(2, 1, 0.5f));
    path.Transform(m);
    for (int s = 0; s < path.GetSegmentCount(); ++s)
        for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
            EXPECT_TRUE(
                Near(path.Evaluate(s, t), Vector3(m * Engine::Vector4(original.Evaluate(s, t), 1)), 1e-4f))
                << "segment " << s << " t " << t;
}

}  // namespace
