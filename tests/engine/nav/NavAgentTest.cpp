/*
 * Walks agents through small baked scenes and judges them from outside: by where they stand after
 * each frame, by the path, speed and destination they report, and in one test by the warnings
 * logged. The usual order is to build a scene in a fresh Field, keep the raw pointers its helpers
 * hand back, set a destination, then step a fixed number of frames or until the path is gone. A
 * walk that runs out of time ends just as an arrival does, so the tests check HasPath or the final
 * position afterwards. The last test makes its own Runtime, as it has to take the world away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/nav/NavField.h"
#include "tests/support/FieldPoke.h"

using namespace NavTest;

namespace {

// A wall 12 long, 1 thick and 2 high across the middle of the field, square to the z axis
// unless turned; agents walk from z = -8 to z = +8 past one of its ends.
constexpr Vector3 kWallSize{12, 2, 1};
constexpr Vector3 kBehindWall{0, 0, -8};
constexpr Vector3 kBeyondWall{0, 0, 8};

}  // namespace

// Measures the walk frame by frame, so that a path that is too long, a wall cut through or a lost
// stretch of speed shows up even when the agent arrives in the end.
TEST(NavAgent, ReachesItsDestinationAroundAnObstacleAtItsSpeed) {
    struct Case {
        float speed;
        float wallYaw;
        float shortestPath;  // around the wall's end, kept an agent radius clear of it
        float shortcutInterval = 0;
    };
    // With the wall square, the agent rounds its end at x = 6 + 0.5, from z = -1 to z = 1: two
    // legs of sqrt(6.5² + 7²) = 9.55 and 2 in between make 21.1.
    const Case cases[] = {
        {3.5f, 0, 21.1f},
        {1.5f, 0, 21.1f},
        {6.0f, 0, 21.1f},
        {3.5f, 30, 20.5f},
        // Looking for shortcuts only now and then, it still cuts the wall's end as closely.
        {3.5f, 0, 21.1f, 0.25f},
        {3.5f, 30, 20.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", wall turned " + std::to_string(c.wallYaw) +
                     ", shortcuts every " + std::to_string(c.shortcutInterval) + " s");
        Field field;
        NavSurface* wall = nullptr;
        NavAgent* agent = nullptr;
        field.Build([&](Scene& scene) {
            wall = AddBox(scene, NavSurfaceKind::Obstacle, {0, 1, 0}, kWallSize, c.wallYaw);
            agent = AddAgent(scene, kBehindWall, c.speed);
        });
        // The field is named by a string, so renaming it in NavAgent means changing it here too.
        // It is set before the destination, so the whole walk runs with it.
        Testing::FieldPoke::Set(*agent, "_shortcutInterval", c.shortcutInterval);
        agent->SetDestination(kBeyondWall);

        Vector3 last = agent->GetTransform().GetPosition();
        float travelled = 0, fastest = 0, longestRemaining = 0;
        int framesInWall = 0;
        // The slowest case needs about 21.1 / 1.5 = 14 s, so the 60 s limit only ends a walk that
        // has gone wrong.
        const double elapsed = field.WalkUntilArrived(*agent, 60, [&] {
            const Vector3 now = agent->GetTransform().GetPosition();
            travelled += glm::distance(last, now);
            // The speed is taken from the distance really covered in the frame, not from what the
            // agent reports.
            fastest = std::max(fastest, glm::distance(last, now) / float(kFrame));
            if (Inside(*wall, now)) ++framesInWall;
            // The largest value is the length the agent gave its path near the start; it is held
            // against the shortest path below, as the distance walked is.
            if (agent->HasPath()) longestRemaining = std::max(longestRemaining, agent->RemainingDistance());
            last = now;
        });

        EXPECT_FALSE(agent->HasPath());
        ExpectNear(agent->GetTransform().GetPosition(), kBeyondWall, 0.1f);
        EXPECT_EQ(framesInWall, 0);
        EXPECT_NEAR(travelled, c.shortestPath, 0.05f * c.shortestPath);
        EXPECT_NEAR(longestRemaining, c.shortestPath, 0.05f * c.shortestPath);
        EXPECT_LE(fastest, c.speed * 1.01f);
        // At its speed all the way, but for speeding up from rest and braking to a stop, which
        // together cost speed / acceleration.
        EXPECT_GE(elapsed, travelled / c.speed);
        // Speeding up evenly takes v / a seconds but covers half of what full speed would, which
        // loses v / 2a; braking loses as much again. The 0.1 s on top is six frames of slack.
        EXPECT_LE(elapsed, travelled / c.speed + c.speed / agent->GetAcceleration() + 0.1);
        EXPECT_EQ(agent->RemainingDistance(), 0.0f);
        EXPECT_EQ(agent->GetVelocity(), Vector3(0.0f));
    }
}

// The way is 20 long and clear, so the agent should end near z = 7, with its path dropped although
// the destination itself was not reached.
TEST(NavAgent, StopsAtItsStoppingDistance) {
    Field field;
    NavAgent* agent = nullptr;
    field.Build([&](Scene& scene) { agent = AddAgent(scene, {0, 0, -10}); });
    agent->SetStoppingDistance(3);
    agent->SetDestination({0, 0, 10});
    field.WalkUntilArrived(*agent, 20);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(glm::distance(agent->GetTransform().GetPosition(), Vector3(0, 0, 10)), 3.0f, 0.15f);
}

// Each case stops the agent by other means, and no case gives the destination again: it has to
// outlast the stop.
TEST(NavAgent, StandsStillWhileStoppedAndWalksOnAfterwards) {
    struct Case {
        const char* name;
        std::function<void(NavAgent&)> stop;
        std::function<void(NavAgent&)> resume;
    };
    // The time scale is shared by the whole process, so its case must put it back to 1. The ASSERT
    // below can leave the test only before the stop, when the scale has not been touched yet.
    const Case cases[] = {
        {"agent disabled", [](NavAgent& a) { a.SetEnabled(false); }, [](NavAgent& a) { a.SetEnabled(true); }},
        {"object deactivated", [](NavAgent& a) { a.GetSceneObject().SetActive(false); },
         [](NavAgent& a) { a.GetSceneObject().SetActive(true); }},
        {"time scale 0", [](NavAgent&) { Time::SetTimeScale(0); }, [](NavAgent&) { Time::SetTimeScale(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        NavAgent* agent = nullptr;
        field.Build([&](Scene& scene) { agent = AddAgent(scene, {-10, 0, 0}); });
        agent->SetDestination({10, 0, 0});
        field.StepFrames(30);
        const Vector3 stoppedAt = agent->GetTransform().GetPosition();
        // Half a second at 3.5 units a second is 1.75 at most; more than 0.5 of it shows that the
        // agent was really walking when it was stopped.
        ASSERT_GT(stoppedAt.x, -9.5f);

        c.stop(*agent);
        field.StepFrames(60);
        // Compared exactly, so even a slow drift over the 60 frames fails.
        EXPECT_EQ(agent->GetTransform().GetPosition(), stoppedAt);

        c.resume(*agent);
        EXPECT_TRUE(agent->HasPath());
        field.WalkUntilArrived(*agent, 20);
        ExpectNear(agent->GetTransform().GetPosition(), {10, 0, 0}, 0.1f);
    }
}

TEST(NavAgent, ADestinationOffTheMeshLeadsToTheNearestReachablePoint) {
    // An island of ground out of reach east of the field and a pillar north of the start.
    const float reachableEdge = kGroundHalf - 0.5f;  // the agent radius in from the edge
    struct Case {
        const char* name;
        Vector3 destination;
        Vector3 expected;
    };
    // The island spans x = 24 to 30, four units beyond the ground's edge at 20. The pillar spans z
    // = 8 to 12, so a point at z = 11 is nearer its far face: the agent must walk round it to 12 +
    // 0.5, not stop at the near side.
    const Case cases[] = {
        {"past the field's edge", {0, 0, -30}, {0, 0, -reachableEdge}},
        {"on an island out of reach", {27, 0, 0}, {reachableEdge, 0, 0}},
        {"inside an obstacle", {0, 0, 11}, {0, 0, 12.5f}},
        {"up in the air", {5, 6, -5}, {5, 0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        NavAgent* agent = nullptr;
        field.Build([&](Scene& scene) {
            AddBox(scene, NavSurfaceKind::Walkable, {27, -0.5f, 0}, {6, 1, 6});
            AddBox(scene, NavSurfaceKind::Obstacle, {0, 1, 10}, {4, 2, 4});
            agent = AddAgent(scene, {0, 0, 0});
        });
        agent->SetDestination(c.destination);
        field.WalkUntilArrived(*agent, 30);
        EXPECT_FALSE(agent->HasPath());
        ExpectNear(agent->GetTransform().GetPosition(), c.expected, 0.3f);  // a cell or so of voxel error
        // The destination reported afterwards is the point the agent could reach, not the one it
        // was asked for.
        ExpectNear(agent->GetDestination(), agent->GetTransform().GetPosition(), 0.1f);
    }
}

// Whichever way the agent is moved, it must keep its destination and plan afresh from the new
// place, neither jumping back to where it was nor following its old path.
TEST(NavAgent, StartsFromWhereItWasPutAfterARelocation) {
    const Vector3 start{-10, 0, -10}, destination{10, 0, 10}, relocatedTo{12, 0, -12};
    struct Case {
        const char* name;
        std::function<void(NavAgent&, const Vector3&)> relocate;
    };
    const Case cases[] = {
        {"disabled, moved, enabled again",
         [](NavAgent& a, const Vector3& p) {
             a.SetEnabled(false);
             a.GetTransform().SetPosition(p);
             a.SetEnabled(true);
         }},
        {"object moved while deactivated",
         [](NavAgent& a, const Vector3& p) {
             a.GetSceneObject().SetActive(false);
             a.GetTransform().SetPosition(p);
             a.GetSceneObject().SetActive(true);
         }},
        {"warped", [](NavAgent& a, const Vector3& p) { a.Warp(p); }},
        {"object moved while walking",
         [](NavAgent& a, const Vector3& p) { a.GetTransform().SetPosition(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        NavAgent* agent = nullptr;
        field.Build([&](Scene& scene) { agent = AddAgent(scene, start); });
        agent->SetDestination(destination);
        // A second of walking gives it speed and a path under way, which the relocation has to
        // cope with.
        field.StepFrames(60);

        c.relocate(*agent, relocatedTo);
        field.StepFrames(1);
        // One frame's stride is 3.5 / 60, about 0.06, so an agent pulled back towards its old
        // place fails by many units.
        EXPECT_LE(glm::distance(agent->GetTransform().GetPosition(), relocatedTo),
                  agent->GetSpeed() * kFrame);
        EXPECT_TRUE(agent->HasPath());
        // From (12, -12) to (10, 10) is sqrt(4 + 484) = 22.1 in a straight line. The old path had
        // some 25 left at this point, well outside the tolerance.
        EXPECT_NEAR(agent->RemainingDistance(), glm::distance(relocatedTo, destination), 0.2f);

        field.WalkUntilArrived(*agent, 30);
        ExpectNear(agent->GetTransform().GetPosition(), destination, 0.1f);
    }
}

// Game code often turns an object to face its way. This does so after each frame and expects the
// same arrival and the same time as an undisturbed walk.
TEST(NavAgent, TurningItsObjectDoesNotDisturbTheWalk) {
    Field field;
    NavAgent* agent = nullptr;
    field.Build([&](Scene& scene) { agent = AddAgent(scene, {0, 0, -10}); });
    agent->SetDestination({0, 0, 10});
    const double elapsed = field.WalkUntilArrived(*agent, 20, [&] {
        Transform& transform = agent->GetTransform();
        // The small step along z keeps the point to look at apart from the agent's own position
        // when its velocity is zero, where there would be no direction to face.
        transform.LookAt(transform.GetPosition() + agent->GetVelocity() + Vector3(0, 0, 0.01f));
    });
    ExpectNear(agent->GetTransform().GetPosition(), {0, 0, 10}, 0.1f);
    EXPECT_LE(elapsed, 20.0 / agent->GetSpeed() + agent->GetSpeed() / agent->GetAcceleration() + 0.1);
}

// With room for two, the third agent must be left out without disturbing the others, and be able
// to join later.
TEST(NavAgent, AgentsBeyondTheCrowdsCapacityStayPutWithAWarning) {
    NavSettings settings;
    settings.maxAgents = 2;
    Field field(settings);
    NavAgent* agents[3] = {};
    field.Build([&](Scene& scene) {
        // They stand at x = -5, 0 and 5. The checks below count on the last one made being the one
        // left out.
        for (int i = 0; i < 3; ++i) agents[i] = AddAgent(scene, {-5.0f + 5.0f * i, 0, -10});
    });
    for (NavAgent* agent : agents)
        agent->SetDestination(agent->GetTransform().GetPosition() + Vector3(0, 0, 5));
    // The counter is in place before the first step and stays for all 120 frames, so a warning
    // repeated each frame would be counted as well.
    LogCounter log;
    field.StepFrames(120);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(agents[0]->HasPath());
    EXPECT_FALSE(agents[1]->HasPath());
    EXPECT_EQ(agents[2]->GetTransform().GetPosition(), Vector3(5, 0, -10));

    // A place frees up when an agent leaves; the one left out joins when it is enabled again.
    agents[0]->SetEnabled(false);
    // Its destination was set while it had no place and is not set again, so arriving at z = -5
    // shows that it was kept.
    agents[2]->SetEnabled(false);
    agents[2]->SetEnabled(true);
    field.StepFrames(120);
    ExpectNear(agents[2]->GetTransform().GetPosition(), {5, 0, -5}, 0.1f);
}

// Growing the crowd must carry over the velocities of those already walking; were they lost, the
// agents would start again from rest and their next stride would fall short.
TEST(NavAgent, AgentsKeepTheirPaceWhileTheCrowdGrowsToTakeMore) {
    // Rows of agents walking north; a few more join mid-walk, enough to outgrow the crowd's
    // first size.
    Field field;
    std::vector<NavAgent*> walking, joining;
    field.Build([&](Scene& scene) {
        // Three rows of 20 make 60 walkers, and the ten that join later bring the crowd to 70.
        for (float z : {-16.0f, -13.0f, -10.0f})
            for (float x = -19; x < 20; x += 2) walking.push_back(AddAgent(scene, {x, 0, z}));
        for (float x = -9; x < 10; x += 2) {
            joining.push_back(AddAgent(scene, {x, 0, -19}));
            // Disabled from the start, they take no place in the crowd until they are enabled
            // below.
            joining.back()->SetEnabled(false);
        }
    });
    for (NavAgent* agent : walking)
        agent->SetDestination(agent->GetTransform().GetPosition() + Vector3(0, 0, 25));
    // With the single frame below this makes one second, by when the walkers should be at full
    // pace and still far from their goals.
    field.StepFrames(59);

    // How far each went in the last frame before the others joined, and in the frame they did.
    std::vector<Vector3> before, at;
    for (NavAgent* agent : walking) before.push_back(agent->GetTransform().GetPosition());
    field.StepFrames(1);
    for (NavAgent* agent : walking) at.push_back(agent->GetTransform().GetPosition());
    for (NavAgent* agent : joining) {
        agent->SetEnabled(true);
        // The walkers end at z = 9, 12 and 15, so a goal at z = 5 leaves the joiners room to
        // arrive behind them in the same columns.
        agent->SetDestination({agent->GetTransform().GetPosition().x, 0, 5});
    }
    field.StepFrames(1);
    for (size_t i = 0; i < walking.size(); ++i) {
        const float stride = glm::distance(before[i], at[i]);
        // A stride is about 0.06, so the tolerance is about 0.006; an agent that stood still or
        // jumped for a frame fails.
        EXPECT_NEAR(glm::distance(at[i], walking[i]->GetTransform().GetPosition()), stride, 0.1f * stride);
    }

    // Ten seconds are enough for the longest walk, 25 / 3.5 = 7.1 s and a little for speeding up
    // and braking.
    field.StepFrames(600);
    for (NavAgent* agent : walking) EXPECT_FALSE(agent->HasPath());
    for (NavAgent* agent : joining) EXPECT_NEAR(agent->GetTransform().GetPosition().z, 5.0f, 0.1f);
}

TEST(NavAgent, AgentsPushEachOtherOutOfTheirRoom) {
    struct Case {
        const char* name;
        float room;
        bool walking;  // all walk to one point, else they were put down in a heap and stand
    };
    const Case cases[] = {{"standing, touching", 1.0f, false},
                          {"standing, keeping room", 2.0f, false},
                          {"walking to one point, keeping room", 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        std::vector<NavAgent*> agents;
        field.Build([&](Scene& scene) {
            for (int i = 0; i < 7; ++i) {
                // The x values differ by 0.05, so no two agents share a spot, yet they all overlap
                // heavily at first.
                agents.push_back(AddAgent(scene, {-8 + 0.05f * i, 0, 0.03f * (i % 3)}));
                Testing::FieldPoke::Set(*agents.back(), "_room", c.room);
            }
        });
        if (c.walking) {
            for (NavAgent* agent : agents) agent->SetDestination({8, 0, 0});
        }
        field.StepFrames(240);
        // Room scales the radius: two agents of radius 0.5 with a room of 2 keep 2 between their
        // centres. The check below lets them be pressed to 80% of that, here 1.6.
        const float apart = 2 * c.room * agents[0]->GetRadius();
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                EXPECT_GT(glm::distance(agents[i]->GetTransform().GetPosition(), agents[j]->GetTransform().GetPosition()),
                          0.8f * apart);
        // Sixteen units from where they started, they crowd around it.
        if (c.walking) {
            // For the walking case 4 * apart is 8, half the distance they set out from.
            for (NavAgent* agent : agents)
                EXPECT_LT(glm::distance(agent->GetTransform().GetPosition(), {8, 0, 0}), 4 * apart);
        }
    }
}

// Agents put down on one spot and sent off together are parted by the crowd within their first
// step, to either side of their way (the room they keep comes back only from the next frame on).
TEST(NavAgent, AgentsPutOnOneSpotPartInTheirFirstStep) {
    // Agents on one spot give no direction to push in, so a side has to be chosen for them; an odd
    // number is tried too, as it cannot be split evenly.
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        Field field;
        std::vector<NavAgent*> agents;
        field.Build([&](Scene& scene) {
            for (int i = 0; i < count; ++i) {
                agents.push_back(AddAgent(scene, {-8, 0, 0}));
                agents.back()->SetDestination({8, 0, 0});
            }
        });
        field.StepFrames(1);
        // Both start at 0, the line the agents walk along, so they move off it only if some agent
        // really went to that side.
        float left = 0, right = 0;
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vector3 at = agents[i]->GetTransform().GetPosition();
            left = std::min(left, at.z);
            right = std::max(right, at.z);
            for (size_t j = i + 1; j < agents.size(); ++j)
                EXPECT_GT(glm::distance(at, agents[j]->GetTransform().GetPosition()), 0.01f);
        }
        EXPECT_LT(left, -0.01f);
        EXPECT_GT(right, 0.01f);
    }
}

// Covers an agent that never had a world and one whose world goes away while it is still enabled.
TEST(NavAgent, DoesNothingWithoutAWorld) {
    for (const bool hadOne : {false, true}) {
        SCOPED_TRACE(hadOne ? "its world was destroyed" : "there never was one");
        Runtime runtime;
        auto world = std::make_unique<NavWorld>(runtime);
        // Without this the world exists but the runtime does not know it, so the agent finds none.
        if (hadOne) runtime.SetServer<NavWorld>(world.get());
        NavAgent* agent = nullptr;
        runtime.CreateSceneNow(4, [&](Scene& scene) {
            AddGround(scene);
            agent = AddAgent(scene, {0, 0.5f, 0});
        });
        // In the second case this frame runs with the world in place, before it is taken away.
        runtime.Step(kFrame);
        // The world goes while the scene and its agent live on; the check below expects it to have
        // withdrawn itself from the runtime.
        world.reset();
        EXPECT_EQ(runtime.GetServer<NavWorld>(), nullptr);

        // Read after the first step, so whatever the world did to the agent in that frame does not
        // count.
        const Vector3 before = agent->GetTransform().GetPosition();
        agent->SetDestination({5, 0, 5});
        for (int i = 0; i < 60; ++i) runtime.Step(kFrame);
        EXPECT_EQ(agent->GetTransform().GetPosition(), before);
        EXPECT_EQ(agent->GetVelocity(), Vector3(0.0f));
        // Nothing is checked afterwards: the point is that disabling gets through with no world to
        // leave.
        agent->SetEnabled(false);
    }
}
