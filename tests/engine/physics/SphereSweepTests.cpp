// A moving sphere against a sphere, a capsule and a box, each answer worked out by hand: how far
// the sphere gets, where it touches and the normal there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/SphereSweep.h"

namespace PhysicsTest {
namespace {

using Engine::MovingSphere;
using Engine::Quaternion;
using Engine::SweepContact;
using Engine::Vector3;
namespace SphereSweep = Engine::SphereSweep;

enum class Shape { Sphere, Capsule, Box };

struct SweepMathCase {
    const char* name;
    Shape shape;
    // Sphere: centre, radius in size.x. Capsule: the segment from a to b, radius in size.x.
    // Box: centre a, half-size `size`, turned `turn` degrees about y.
    Vector3 a;
    Vector3 b;
    Vector3 size;
    float turn;
    Vector3 from;       // the moving sphere's centre (radius 0.5)
    Vector3 direction;  // unit; it moves 10 along it
    float distance;     // below 0: no contact
    Vector3 point;
    Vector3 normal;
};

class SweepMath : public ::testing::TestWithParam<SweepMathCase> {};

TEST_P(SweepMath, MatchesTheClosedForm) {
    const SweepMathCase& c = GetParam();
    const MovingSphere sphere{c.from, 0.5f, c.direction, 10.0f};
    SweepContact contact;
    bool met = false;
    switch (c.shape) {
        case Shape::Sphere:
            met = SphereSweep::AgainstSphere(sphere, c.a, c.size.x, contact);
            break;
        case Shape::Capsule:
            met = SphereSweep::AgainstCapsule(sphere, c.a, c.b, c.size.x, contact);
            break;
        case Shape::Box:
            met = SphereSweep::AgainstBox(sphere, c.a, glm::angleAxis(glm::radians(c.turn), Vector3(0, 1, 0)),
                                          c.size, contact);
            break;
    }
    ASSERT_EQ(met, c.distance >= 0);
    if (!met) return;
    EXPECT_NEAR(contact.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(contact.point - c.point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(contact.normal - c.normal), 0.0f, 1e-4f);
}

const Vector3 kZ{0, 0, 1};
const Vector3 kNoB{0, 0, 0};
// Across the line of travel when the sphere just touches: sqrt(reach² - offset²).
const float kOffsetBall = std::sqrt(1.5f * 1.5f - 1.0f);  // a ball of 1 a unit beside the path
const float kCapBeside = std::sqrt(1.0f - 0.25f);         // a cap half a unit above the path
const float kEdge = std::sqrt(0.25f - 0.04f);             // an edge 0.2 beside the path
const float kCorner = std::sqrt(0.25f - 0.08f);           // a corner 0.2 off on two axes
const float kRoot2 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepMath,
    ::testing::Values(
        SweepMathCase{"SphereHeadOn", Shape::Sphere, {0, 0, 5}, kNoB, {1, 0, 0}, 0, {0, 0, 0}, kZ, 3.5f, {0, 0, 4}, {0, 0, -1}},
        SweepMathCase{"SphereOffTheLine", Shape::Sphere, {1, 0, 5}, kNoB, {1, 0, 0}, 0, {0, 0, 0}, kZ, 5 - kOffsetBall,
                      Vector3(1, 0, 5) + Vector3(-1, 0, -kOffsetBall) / 1.5f, Vector3(-1, 0, -kOffsetBall) / 1.5f},
        SweepMathCase{"SphereGrazed", Shape::Sphere, {1.5f, 0, 5}, kNoB, {1, 0, 0}, 0, {0, 0, 0}, kZ, 5, {0.5f, 0, 5}, {-1, 0, 0}},
        SweepMathCase{"SphereMissed", Shape::Sphere, {1.6f, 0, 5}, kNoB, {1, 0, 0}, 0, {0, 0, 0}, kZ, -1, {}, {}},
        SweepMathCase{"SphereBeyondTheMove", Shape::Sphere, {0, 0, 12}, kNoB, {1, 0, 0}, 0, {0, 0, 0}, kZ, -1, {}, {}},
        SweepMathCase{"SphereBehind", Shape::Sphere, {0, 0, -3}, kNoB, {1, 0, 0}, 0, {0, 0, 0}, kZ, -1, {}, {}},
        // The centre is inside the ball: that is the nearest point, and the normal faces back.
        SweepMathCase{"SphereStartInside", Shape::Sphere, {0, 0.2f, 0}, kNoB, {1, 0, 0}, 0, {0, 0, 0}, kZ, 0, {0, 0, 0}, {0, 0, -1}},
        SweepMathCase{"CapsuleSide", Shape::Capsule, {0, -1, 5}, {0, 1, 5}, {0.5f, 0, 0}, 0, {0, 0, 0}, kZ, 4, {0, 0, 4.5f}, {0, 0, -1}},
        SweepMathCase{"CapsuleCapFromAbove", Shape::Capsule, {0, -1, 5}, {0, 1, 5}, {0.5f, 0, 0}, 0, {0, 3, 5}, {0, -1, 0}, 1,
                      {0, 1.5f, 5}, {0, 1, 0}},
        // Level with the cap, above the cylinder: only the end ball is in the way.
        SweepMathCase{"CapsuleCapPassedBeside", Shape::Capsule, {0, -1, 5}, {0, 1, 5}, {0.5f, 0, 0}, 0, {0, 1.5f, 0}, kZ,
                      5 - kCapBeside, Vector3(0, 1, 5) + Vector3(0, 0.5f, -kCapBeside) * 0.5f, {0, 0.5f, -kCapBeside}},
        SweepMathCase{"CapsuleAlongItsAxis", Shape::Capsule, {0, -1, 5}, {0, 1, 5}, {0.5f, 0, 0}, 0, {0, -5, 5}, {0, 1, 0}, 3,
                      {0, -1.5f, 5}, {0, -1, 0}},
        SweepMathCase{"CapsuleMissedBeside", Shape::Capsule, {0, -1, 5}, {0, 1, 5}, {0.5f, 0, 0}, 0, {1.01f, 0, 0}, kZ, -1, {}, {}},
        SweepMathCase{"CapsuleStartInside", Shape::Capsule, {0, -1, 5}, {0, 1, 5}, {0.5f, 0, 0}, 0, {0, 0, 4.2f}, kZ, 0,
                      {0, 0, 4.5f}, {0, 0, -1}},
        SweepMathCase{"BoxFace", Shape::Box, {0, 0, 5}, kNoB, {1, 1, 1}, 0, {0, 0, 0}, kZ, 3.5f, {0, 0, 4}, {0, 0, -1}},
        SweepMathCase{"BoxEdge", Shape::Box, {1.2f, 0, 5}, kNoB, {1, 1, 1}, 0, {0, 0, 0}, kZ, 4 - kEdge, {0.2f, 0, 4},
                      Vector3(-0.2f, 0, -kEdge) / 0.5f},
        SweepMathCase{"BoxCorner", Shape::Box, {1.2f, 1.2f, 5}, kNoB, {1, 1, 1}, 0, {0, 0, 0}, kZ, 4 - kCorner,
                      {0.2f, 0.2f, 4}, Vector3(-0.2f, -0.2f, -kCorner) / 0.5f},
        // Through the square-grown box, clear of the rounded corner.
        SweepMathCase{"BoxCornerMissed", Shape::Box, {1.4f, 1.4f, 5}, kNoB, {1, 1, 1}, 0, {0, 0, 0}, kZ, -1, {}, {}},
        // A slab a quarter thick turned 45 degrees: its face comes 0.75 / cos 45 before its centre.
        SweepMathCase{"TurnedBoxFace", Shape::Box, {0, 0, 5}, kNoB, {1, 1, 0.25f}, 45, {0, 0, 0}, kZ, 5 - 0.75f / kRoot2,
                      Vector3(0, 0, 5 - 0.75f / kRoot2) + Vector3(0.5f * kRoot2, 0, 0.5f * kRoot2), {-kRoot2, 0, -kRoot2}},
        SweepMathCase{"BoxStartTouching", Shape::Box, {0, 0, 1.3f}, kNoB, {1, 1, 1}, 0, {0, 0, 0}, kZ, 0, {0, 0, 0.3f},
                      {0, 0, -1}}),
    [](const ::testing::TestParamInfo<SweepMathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PhysicsTest
