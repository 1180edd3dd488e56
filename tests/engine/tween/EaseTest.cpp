/*
 * Checks Engine::EvaluateEase against one table of hand-worked points. The first test compares the
 * value at each point within a small tolerance. The second takes only the ease from each row and
 * checks the two ends of the range, and a time past the end, exactly. Neither test sees a curve
 * that has no row, so a new enum value needs one here.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;

struct EasePoint {
    Ease ease;
    float t;
    // May lie outside 0 to 1, because the back and elastic curves overshoot: OutBack is already at
    // 1.0877 half way.
    float expected;
};

// Values of the classic Penner curves, worked out by hand, one or two points per curve: they pin
// each enum value to its own curve.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.08769750f},
    {Ease::OutBack, 0.5f, 1.08769750f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
};

TEST(Ease, EachCurveHasItsOwnShape) {
    for (const EasePoint& point : kPoints)
        EXPECT_NEAR(Engine::EvaluateEase(point.ease, point.t), point.expected, 2e-5f)
            << "ease " << static_cast<int>(point.ease) << " at t = " << point.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // A curve with two rows is simply checked twice.
    for (const EasePoint& point : kPoints) {
        EXPECT_EQ(Engine::EvaluateEase(point.ease, 0.0f), 0.0f) << static_cast<int>(point.ease);
        // Compared exactly, not within a tolerance: a curve that ended at 0.99999 would leave a
        // finished move just short of its target.
        EXPECT_EQ(Engine::EvaluateEase(point.ease, 1.0f), 1.0f) << static_cast<int>(point.ease);
        // Time past the end has to be clamped. Unclamped, InQuad would give 1.5 * 1.5 = 2.25 here.
        EXPECT_EQ(Engine::EvaluateEase(point.ease, 1.5f), 1.0f) << static_cast<int>(point.ease);
    }
}

}  // namespace
