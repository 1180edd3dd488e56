// The world reads a collider's pose again only when its world pose may have changed: its own
// transform's or a parent's. A still scene costs no reads; a moved parent is never missed.
#include "PhysicsScene.h"

using namespace PhysicsTest;
using Engine::Collider;
using Engine::SceneObject;

namespace {
class PoseSkip : public PhysicsScene {
protected:
    // A kinematic trigger two levels under `carrier`, as train parts are.
    SceneObject& AddCarried(SceneObject& carrier, const Vector3& local) {
        SceneObject& middle = *rt.CreateObject("Middle", &carrier.GetTransform());
        SceneObject& part =
            Add("Part", {0, 0, 0}, {ColliderShape::Box, {1, 1, 1}, true, BodyKind::Kinematic});
        part.GetTransform().SetParent(&middle.GetTransform(), false);
        part.GetTransform().SetLocalPosition(local);
        return part;
    }
};
}  // namespace

TEST_F(PoseSkip, StillCollidersAreNotReadAgainAndAMovedParentMovesThemAll) {
    AddGround();
    SceneObject& carrier = *rt.CreateObject("Carrier");
    SceneObject& first = AddCarried(carrier, {0, 2, 0});
    AddCarried(carrier, {3, 2, 0});
    Frames(2);

    const uint64_t settled = world.GetPoseReads();
    Frames(5);
    EXPECT_EQ(world.GetPoseReads(), settled) << "nothing moved";

    carrier.GetTransform().Translate({10, 0, 0});
    Frames(1);
    EXPECT_EQ(world.GetPoseReads(), settled + 2) << "both carried parts, not the ground";
    Engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({10, 10, 0}, {0, -1, 0}, 20, ~0u, true, hit));
    EXPECT_EQ(hit.collider, first.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);

    Frames(3);
    EXPECT_EQ(world.GetPoseReads(), settled + 2);
}

TEST_F(PoseSkip, ATimeScaleOfZeroReadsNothingButAQueryStillSeesAMove) {
    SceneObject& carrier = *rt.CreateObject("Carrier");
    SceneObject& part = AddCarried(carrier, {0, 2, 0});
    Frames(2);
    rt.GetClock().timeScale = 0;
    const uint64_t settled = world.GetPoseReads();
    Frames(10);
    EXPECT_EQ(world.GetPoseReads(), settled);

    carrier.GetTransform().Translate({10, 0, 0});
    Frames(3);
    EXPECT_EQ(world.GetPoseReads(), settled) << "nobody asked";
    Engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({10, 10, 0}, {0, -1, 0}, 20, ~0u, true, hit));
    EXPECT_EQ(hit.collider, part.GetComponent<Collider>());
    EXPECT_EQ(world.GetPoseReads(), settled + 1);
}
