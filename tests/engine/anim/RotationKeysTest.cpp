// Rotation keys are written as Euler angles, each angle linear between keys; the clip turns them
// into quaternions once, and what it plays must stay on that path: full turns, several axes at
// once, long and short spans.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {
namespace {

float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion between = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(Vector3(between.x, between.y, between.z)),
                                          std::abs(between.w)));
}

struct RotationCase {
    const char* name;
    std::vector<Keyframe> keys;
};
void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.name; }

class RotationKeys : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationKeys, PlayTheEulerPathTheyWereWrittenAs) {
    const float length = GetParam().keys.back().time;
    const AnimationClip clip("Turn", length, false, {{"Arm", CurveProperty::Rotation, GetParam().keys, {}}});
    const ClipCurve& curve = clip.GetCurves().front();
    float worst = 0.0f;
    for (int i = -10; i <= 1010; ++i) {
        const float time = length * static_cast<float>(i) / 1000.0f;
        worst = std::max(worst, DegreesBetween(curve.EvaluateRotation(time), Math::FromEuler(curve.Evaluate(time))));
    }
    // A little above the tolerance for the float arithmetic of both sides.
    EXPECT_LT(worst, ClipCurve::kRotationTolerance * 1.5f);
}

// Played forward a frame at a time, wrapped back, jumped over, held past the ends: a curve kept
// with a cursor answers exactly what it answers without one.
TEST_P(RotationKeys, ACursorChangesNoAnswer) {
    const float length = GetParam().keys.back().time;
    const AnimationClip clip("Turn", length, true, {{"Arm", CurveProperty::Rotation, GetParam().keys, {}}});
    const ClipCurve& curve = clip.GetCurves().front();
    std::vector<float> times;
    for (int frame = 0; frame < 200; ++frame) times.push_back(std::fmod(frame * 0.0167f, length + 0.001f));
    for (const float jump : {0.9f, 0.1f, 0.5f, 0.5f, -1.0f, 0.0f, 2.0f, 0.3f}) times.push_back(jump * length);
    std::size_t rotationCursor = 0, valueCursor = 0;
    for (const float time : times) {
        EXPECT_EQ(curve.EvaluateRotation(time, &rotationCursor), curve.EvaluateRotation(time)) << "at " << time;
        EXPECT_EQ(curve.Evaluate(time, &valueCursor), curve.Evaluate(time)) << "at " << time;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, RotationKeys,
    ::testing::Values(
        RotationCase{"OneKey", {{0, {10, 20, 30}}}},
        RotationCase{"LegSwing", {{0, {25, 0, 0}}, {0.45f, {-25, 0, 0}}, {0.9f, {25, 0, 0}}}},
        // A key at 360 turns a full circle, though its ends are the same turn.
        RotationCase{"FullTurn", {{0, {0, 0, 0}}, {1, {0, 360, 0}}}},
        RotationCase{"TwoTurnsBackwards", {{0, {0, 0, 0}}, {1, {0, 0, -720}}}},
        RotationCase{"FallingOver", {{0, {0, 0, 0}}, {0.15f, {-12, 0, 4}}, {0.55f, {88, 0, 10}}, {0.7f, {82, 0, 10}}}},
        RotationCase{"AllAxesFar", {{0, {-70, 25, 0}}, {0.5f, {60, -150, 170}}}},
        RotationCase{"ThroughStraightUp", {{0, {-80, 0, 0}}, {1, {-100, 90, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotationKeys, AKeyAt360TurnsAFullCircleAndAStillSpanAddsNoKeys) {
    const AnimationClip clip("Turns", 1, false,
                             {{"Wheel", CurveProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 360}}}, {}},
                              {"Post", CurveProperty::Rotation, {{0, {0, 30, 0}}, {0.5f, {0, 30, 0}}, {1, {0, 30, 0}}}, {}}});
    const ClipCurve& wheel = clip.GetCurves()[0];
    EXPECT_NEAR(DegreesBetween(wheel.EvaluateRotation(0.5f), Math::AngleAxis(180, Math::Forward)), 0.0f, 0.02f);
    EXPECT_NEAR(DegreesBetween(wheel.EvaluateRotation(0.25f), Math::AngleAxis(90, Math::Forward)), 0.0f, 0.02f);
    EXPECT_EQ(clip.GetCurves()[1].rotations.size(), 3u);
}

}  // namespace
}  // namespace Engine
