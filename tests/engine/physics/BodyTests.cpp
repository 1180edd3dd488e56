// Bodies: dynamic ones are simulated and write their pose back; kinematic ones follow their
// transforms; a trigger body falls through solid ground.
#include <algorithm>

#include "PhysicsScene.h"

namespace PhysicsTest {
namespace {

using Engine::Collider;
using Engine::PhysicsBody;
using Engine::SceneObject;

class Bodies : public PhysicsScene {};

TEST_F(Bodies, AWalkingBodyThrownByAnImpulseLandsOnTheGround) {
    AddGround();
    // Walking: a kinematic trigger that ignores gravity.
    SceneObject& zombie =
        Add("Zombie", {0, 0.5f, 0}, {ColliderShape::Box, {1, 1, 1}, true, BodyKind::Kinematic});
    Frames(5);
    EXPECT_FLOAT_EQ(zombie.GetTransform().GetPosition().y, 0.5f);

    // Thrown: solid, simulated, with gravity, and one impulse up and along +x.
    auto* body = zombie.GetComponent<PhysicsBody>();
    zombie.GetComponent<Collider>()->SetTrigger(false);
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->AddImpulse({3, 6, 0});
    EXPECT_NEAR(body->GetVelocity().y, 6.0f, 1e-4f);

    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        highest = std::max(highest, zombie.GetTransform().GetPosition().y);
    }
    const Vector3 rest = zombie.GetTransform().GetPosition();
    EXPECT_GT(highest, 2.0f);  // v²/2g ≈ 1.8 above its start
    EXPECT_GT(rest.x, 2.0f);
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);  // resting on the ground, not through it
    EXPECT_NEAR(glm::length(body->GetVelocity()), 0.0f, 0.05f);
}

TEST_F(Bodies, ATriggerBodyFallsThroughTheGroundAndTouchesItOnTheWay) {
    AddGround();
    SceneObject& zombie =
        Add("Zombie", {0, 1, 0}, {ColliderShape::Capsule, {0.3f, 1.8f, 0}, true, BodyKind::Dynamic, 0, true});
    Frames(100);
    EXPECT_LT(zombie.GetTransform().GetPosition().y, -5.0f);
    EXPECT_EQ(log, (Log{"Ground>Zombie", "Zombie>Ground"}));
}

TEST_F(Bodies, WithoutGravityABodyKeepsItsVelocity) {
    SceneObject& ball = Add("Ball", {0, 5, 0}, {.trigger = false, .body = BodyKind::Dynamic});
    auto* body = ball.GetComponent<PhysicsBody>();
    body->SetVelocity({1, 0, 0});
    Frames(50);
    const Vector3 position = ball.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(position.y, 5.0f, 1e-4f);
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyIgnoresImpulsesAndGravityAndFollowsItsTransform) {
    AddGround();
    SceneObject& walker =
        Add("Walker", {0, 3, 0}, {ColliderShape::Box, {1, 1, 1}, false, BodyKind::Kinematic, 0, true});
    auto* body = walker.GetComponent<PhysicsBody>();
    body->AddImpulse({0, 10, 0});
    body->SetVelocity({5, 0, 0});
    Frames(20);
    EXPECT_EQ(walker.GetTransform().GetPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(body->GetVelocity(), Vector3(0));

    // Where the transform goes, the collider goes: a ray down now hits it at its new place.
    walker.GetTransform().SetPosition({4, 3, 0});
    Frames(1);
    Engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({4, 10, 0}, {0, -1, 0}, 20, ~0u, true, hit));
    EXPECT_EQ(hit.collider, walker.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(Bodies, AMovedDynamicBodyStartsFromItsNewPlace) {
    SceneObject& ball = Add("Ball", {0, 0, 0}, {.trigger = false, .body = BodyKind::Dynamic});
    ball.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 1});
    Frames(10);
    ball.GetTransform().SetPosition({10, 0, 0});  // a teleport by game code
    Frames(10);
    const Vector3 position = ball.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(position.z, 0.2f, 1e-3f);  // and keeps its velocity
}

TEST_F(Bodies, AnImpulseBeforeTheBodyIsSimulatedIsKept) {
    Engine::SceneObject& object = *rt.CreateObject("Shell");
    auto* body = object.AddComponent<PhysicsBody>();
    body->SetUseGravity(false);
    body->SetMass(2);
    body->AddImpulse({4, 0, 0});  // no collider yet: nothing simulates it
    EXPECT_EQ(body->GetVelocity(), Vector3(2, 0, 0));
    object.AddComponent<Collider>();
    Frames(50);
    EXPECT_NEAR(object.GetTransform().GetPosition().x, 2.0f, 1e-3f);
}

TEST_F(Bodies, ABodyAddedAfterItsColliderTakesItOver) {
    Engine::SceneObject& crate = *rt.CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 10, 0});
    crate.AddComponent<Collider>();  // static for now
    Frames(10);
    EXPECT_EQ(crate.GetTransform().GetPosition().y, 10.0f);

    auto* body = crate.AddComponent<PhysicsBody>();
    EXPECT_EQ(crate.GetComponent<Collider>()->GetAttachedBody(), body);
    Frames(10);
    EXPECT_LT(crate.GetTransform().GetPosition().y, 9.9f);  // 0.2 s of falling: about 0.2 m
}

}  // namespace
}  // namespace PhysicsTest
