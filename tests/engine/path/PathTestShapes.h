#pragma once
// Shapes and comparisons shared by the path tests.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"

namespace PathTest {

using Engine::Vector3;

/// `count` points evenly on a circle of `radius` in the ground plane, starting on +x and turning
/// toward +z.
inline std::vector<Vector3> Circle(float radius, int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / count;
        points.push_back({radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    return points;
}

/// A straight open line of `length` along +z from the origin, through three anchors.
inline std::vector<Vector3> LineAlongZ(float length) {
    return {{0, 0, 0}, {0, 0, length / 2}, {0, 0, length}};
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
    const float error = glm::length(actual - expected);
    if (error <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << error << " from ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace PathTest
