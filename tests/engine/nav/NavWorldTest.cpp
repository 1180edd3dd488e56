/*
 * Tests when the navigation world bakes its mesh and how agents fare as the surfaces under and
 * around them change. The scenes are built through Field, and the mesh appears only once a frame
 * is stepped, so a change to a surface is judged by stepping on and watching where the agents go.
 * Walker stands in for game code that sets a destination as the scene starts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/nav/NavField.h"

using namespace NavTest;

namespace {

// Sends its agent somewhere from its start hook, as game code does.
class Walker final : public Component {
    RH_COMPONENT(Walker)
public:
    // Read when Start runs, so it can still be set after the component has been added.
    Vector3 target{0, 0, 0};

protected:
    // Needs a NavAgent on the same object.
    void Start() override { GetComponent<NavAgent>()->SetDestination(target); }
};

}  // namespace

// A destination given in a start hook comes before there is any mesh to plan on, yet the agent
// must set off within that same first frame.
TEST(NavWorld, BakesTheSceneBeforeItsAgentsFirstStep) {
    Field field;
    NavAgent* agent = nullptr;
    field.Build([&](Scene& scene) {
        agent = AddAgent(scene, {0, 0, -10});
        agent->GetSceneObject().AddComponent<Walker>()->target = {0, 0, 10};
    });
    // Building the scene does not bake; that waits for the first step.
    EXPECT_FALSE(field.world.HasMesh());

    field.StepFrames(1);
    EXPECT_TRUE(field.world.HasMesh());
    EXPECT_TRUE(agent->HasPath());
    const float moved = agent->GetTransform().GetPosition().z + 10;
    EXPECT_GT(moved, 0.0f);
    // At most one frame's stride, 3.5 / 60: the agent began to walk and did not jump.
    EXPECT_LE(moved, agent->GetSpeed() * kFrame);
}

TEST(NavWorld, WalkingAgentsTakeChangedSurfacesIntoAccount) {
    // Once in place, a wall 16 long stands across the way of an agent walking from x = -10 to +10.
    const Vector3 wallAt{0, 1, 0}, wallSize{1, 2, 16};
    struct Case {
        const char* name;
        bool startsActive;
        Vector3 startsAt;
        Vector3 startSize;
        std::function<void(NavSurface&)> change;
    };
    // Each case begins with the way open or nearly so and ends with the same wall. The one moved
    // starts at z = 30, off the ground, which ends at 20; the one scaled is 1 deep and becomes 1 *
    // 16.
    const Case cases[] = {
        {"obstacle enabled", false, wallAt, wallSize,
         [](NavSurface& s) { s.GetSceneObject().SetActive(true); }},
        {"obstacle moved into the way",
         true,
         {0, 1, 30},
         wallSize,
         [&](NavSurface& s) { s.GetTransform().SetPosition(wallAt); }},
        {"obstacle grown", true, wallAt, {1, 2, 1}, [&](NavSurface& s) { s.SetSize(wallSize); }},
        {"obstacle scaled up",
         true,
         wallAt,
         {1, 2, 1},
         [&](NavSurface& s) {
             s.GetTransform().SetLocalScale({1, 1, wallSize.z});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        NavSurface* wall = nullptr;
        NavAgent* agent = nullptr;
        field.Build([&](Scene& scene) {
            wall = AddBox(scene, NavSurfaceKind::Obstacle, c.startsAt, c.startSize);
            wall->GetSceneObject().SetActive(c.startsActive);
            agent = AddAgent(scene, {-10, 0, 0});
        });
        agent->SetDestination({10, 0, 0});
        // After half a second the agent is at x = -8.25 at most, on its old path and well short of
        // the wall.
        field.StepFrames(30);

        c.change(*wall);
        int framesInWall = 0;
        float widest = 0;
        field.WalkUntilArrived(*agent, 30, [&] {
            const Vector3 now = agent->GetTransform().GetPosition();
            if (Inside(*wall, now)) ++framesInWall;
            // Either end will do, so the side it takes is ignored.
            widest = std::max(widest, std::abs(now.z));
        });
        EXPECT_EQ(framesInWall, 0);
        // The wall reaches to z = ±8. Keeping to the old path would leave this near 0, or about 1
        // where a small box stood there already.
        EXPECT_GT(widest, wallSize.z / 2);  // it went round an end
        ExpectNear(agent->GetTransform().GetPosition(), {10, 0, 0}, 0.1f);
    }
}

TEST(NavWorld, AgentsWalkOnTopOfWalkableBoxesTheyCanClimb) {
    struct Case {
        const char* name;
        float top;
        Vector3 expected;  // where the agent ends up, asked to the middle of the box's top
    };
    // The box spans x = 6 to 10. A ledge that cannot be climbed leaves its foot on the near side
    // as the closest reachable point, at 6 - 0.5 = 5.5.
    const Case cases[] = {
        {"a step", 0.3f, {7, 0.3f, 0}},
        {"a ledge too high", 1.5f, {6 - 0.5f, 0, 0}},  // at its foot, an agent radius away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        NavAgent* agent = nullptr;
        field.Build([&](Scene& scene) {
            // Centred at half its height, so it stands on the ground with its top at the height
            // asked for.
            AddBox(scene, NavSurfaceKind::Walkable, {8, c.top / 2, 0}, {4, c.top, 4});
            agent = AddAgent(scene, {-8, 0, 0});
        });
        agent->SetDestination({7, c.top, 0});
        field.WalkUntilArrived(*agent, 30);
        ExpectNear(agent->GetTransform().GetPosition(), c.expected, 0.3f);
    }
}

TEST(NavWorld, WithoutWalkableSurfacesThereIsNoMeshAndAgentsStayPut) {
    Field field;
    NavSurface* ground = nullptr;
    NavAgent* agent = nullptr;
    // Made without Build, which does not hand back the ground it adds; this test needs it to
    // switch it off.
    field.runtime.CreateSceneNow(4, [&](Scene& scene) {
        ground = AddGround(scene);
        agent = AddAgent(scene, {-10, 0, 0});
    });
    agent->SetDestination({10, 0, 0});
    field.StepFrames(30);
    // Makes sure there was a mesh to lose, or the check further down would prove nothing.
    ASSERT_TRUE(field.world.HasMesh());

    // This is the scene's one walkable surface, so the next bake has nothing to stand on.
    ground->SetEnabled(false);
    const Vector3 stoppedAt = agent->GetTransform().GetPosition();
    field.StepFrames(30);
    EXPECT_FALSE(field.world.HasMesh());
    // The agent was walking when the mesh went, and must not coast on even for a frame.
    EXPECT_EQ(agent->GetTransform().GetPosition(), stoppedAt);
    // It keeps its order although it cannot follow it for now.
    EXPECT_TRUE(agent->HasPath());
}
