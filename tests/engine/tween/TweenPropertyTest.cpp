/*
 * Runs the property tweens through the shared fixture and checks what value each one writes and in
 * which space. Each test sets a start state, starts its tweens, steps the runtime with Run and
 * reads the property back. Where the path matters it is read part way too, and those tests set
 * their ease explicitly so that the expected value can be worked out by hand.
 */
#include "TweenFixture.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tweens;
using Engine::Vector3;
using TweenTesting::Tinted;
using TweenTesting::TweenTest;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(TweenTest, EachTransformTweenEndsAtItsValueInItsOwnSpace) {
    // Children of a parent that is moved and scaled, so world and local values differ.
    B().SetPosition({10, 0, 0});
    // With the parent at x = 10 and scale 2, local x = 1 lies at world x = 10 + 2 * 1 = 12, and a
    // local scale of 3 is 6 in the world. The world move to the origin has to end at local x = -5.
    B().SetLocalScale({2, 2, 2});
    Engine::Transform& world = b->CreateChild("World")->GetTransform();
    Engine::Transform& local = b->CreateChild("Local")->GetTransform();
    Engine::Transform& scaled = b->CreateChild("Scaled")->GetTransform();
    Tweens::Move(world, {0, 0, 0}, 1.0f);
    Tweens::MoveLocal(local, {1, 0, 0}, 1.0f);
    Tweens::Scale(scaled, {3, 3, 3}, 1.0f);
    Run(1.0);
    ExpectNear(world.GetPosition(), {0, 0, 0}, "world move");
    ExpectNear(local.GetLocalPosition(), {1, 0, 0}, "local move");
    ExpectNear(local.GetPosition(), {12, 0, 0}, "local move, seen in the world");
    ExpectNear(scaled.GetLocalScale(), {3, 3, 3}, "scale");
    ExpectNear(scaled.GetLossyScale(), {6, 6, 6}, "scale, seen in the world");
}

TEST_F(TweenTest, VerticalMoveGoesToAnAbsoluteWorldHeightAndLeavesXAndZFree) {
    B().SetPosition({0, 10, 0});
    Engine::Transform& child = b->CreateChild("Label")->GetTransform();
    child.SetPosition({3, 15, 2});
    Tweens::MoveY(child, 2.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    // Half way from the start height 15 to 2: 15 - 13 * 0.5 = 8.5.
    EXPECT_NEAR(child.GetPosition().y, 8.5f, 1e-4f);
    // Moves x and z in the middle of the tween and keeps y. A tween that wrote back a whole
    // position remembered from its start would return them to 3 and 2.
    child.SetPosition({7, child.GetPosition().y, -1});
    Run(0.5);
    ExpectNear(child.GetPosition(), {7, 2, -1}, "after the move");
    // The parent stands at height 10, so world height 2 is local -8.
    EXPECT_NEAR(child.GetLocalPosition().y, -8.0f, 1e-4f);
}

TEST_F(TweenTest, LocalRotationTurnsTheShortestWay) {
    A().SetLocalEulerAngles({0, 350, 0});
    Tweens::RotateLocal(A(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.25);  // 355°: still left of forward
    // The short way from 350° to 10° is +20°, so a quarter of it reaches 355°, which is -5°. The
    // long way round would be at 265°.
    EXPECT_NEAR(A().Forward().x, std::sin(glm::radians(-5.0f)), 1e-4f);
    Run(0.25);  // 0°, not 180°
    ExpectNear(A().Forward(), {0, 0, 1}, "half way");
    Run(0.5);
    ExpectNear(A().GetLocalEulerAngles(), {0, 10, 0}, "at the end");
}

TEST_F(TweenTest, LookAtTurnsToFaceThePoint) {
    A().SetPosition({1, 0, 1});
    Tweens::LookAt(A(), {11, 0, 1}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    const float half = std::sqrt(0.5f);
    // The point lies along +X and the object starts facing +Z, so half of the 90° turn is 45°,
    // with equal x and z.
    ExpectNear(A().Forward(), {half, 0, half}, "half way");
    Run(0.5);
    ExpectNear(A().Forward(), {1, 0, 0}, "at the end");
    ExpectNear(A().Up(), {0, 1, 0}, "up");
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
    // The hurt flash: up to full alpha and back in two ping-pong cycles.
    auto* image = a->AddComponent<Tinted>();
    Tweens::Fade(*image, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Run(0.25);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    Run(0.25);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    Run(0.5);
    // The exact comparison covers red, green and blue as well, and needs the way back to land on
    // alpha 0 without rounding.
    EXPECT_EQ(image->GetColor(), (Engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

// Receives a tweened float.
struct Gauge {
    // Starts outside the tweened range of 10 to 20, so a setter that was never called cannot pass
    // for a value.
    float value = -1.0f;
    void Set(float v) { value = v; }
};

TEST_F(TweenTest, FloatTweenHandsEveryValueToItsSetter) {
    Gauge gauge;
    // The delegate is bound to the address of the gauge, which therefore has to outlive the frames
    // run below.
    Tweens::Float(*a, 10.0f, 20.0f, 1.0f, Engine::Delegate<float>::Bind(&gauge, &Gauge::Set))
        .SetEase(Ease::InQuad);
    Run(0.5);
    // In-quad at half time is 0.25, so 10 + 10 * 0.25 = 12.5.
    EXPECT_FLOAT_EQ(gauge.value, 12.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(gauge.value, 20.0f);
}

}  // namespace
