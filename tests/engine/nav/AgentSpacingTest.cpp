#include "engine/nav/AgentSpacing.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::AgentSpacing;
using Engine::Vector2;

namespace {

struct Agent {
    Vector2 position;
    float room;
};

std::vector<Vector2> Pushes(const std::vector<Agent>& agents) {
    AgentSpacing spacing;
    spacing.Reserve(static_cast<int>(agents.size()));
    for (const Agent& agent : agents) spacing.Add(agent.position, agent.room);
    spacing.Solve();
    std::vector<Vector2> pushes;
    for (int i = 0; i < static_cast<int>(agents.size()); ++i) pushes.push_back(spacing.PushOf(i));
    return pushes;
}

}  // namespace

TEST(AgentSpacing, TwoAgentsTooCloseShareTheShortfallEqually) {
    struct Case {
        const char* name;
        Agent a, b;
        Vector2 pushOfA;
    };
    const Case cases[] = {
        {"overlapping", {{0, 0}, 0.5f}, {{0.6f, 0}, 0.5f}, {-0.2f, 0}},
        {"touching keeps still", {{0, 0}, 0.5f}, {{1.0f, 0}, 0.5f}, {0, 0}},
        {"inside the room", {{0, 0}, 0.75f}, {{0, 1.0f}, 0.75f}, {0, -0.25f}},
        {"beyond the room", {{0, 0}, 0.75f}, {{1.6f, 0}, 0.75f}, {0, 0}},
        // A small room across a cell boundary from a large one: the cells follow the largest.
        {"unequal rooms", {{-0.05f, 0}, 0.1f}, {{0.9f, 0}, 1.0f}, {-0.075f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector2> pushes = Pushes({c.a, c.b});
        EXPECT_NEAR(pushes[0].x, c.pushOfA.x, 1e-5f);
        EXPECT_NEAR(pushes[0].y, c.pushOfA.y, 1e-5f);
        EXPECT_NEAR(pushes[1].x, -c.pushOfA.x, 1e-5f);
        EXPECT_NEAR(pushes[1].y, -c.pushOfA.y, 1e-5f);
    }
}

TEST(AgentSpacing, AgentsOnOneSpotArePushedApartTheSameWayEachTime) {
    const std::vector<Agent> agents = {{{2, 3}, 0.5f}, {{2, 3}, 0.5f}};
    const std::vector<Vector2> first = Pushes(agents);
    EXPECT_NEAR(first[0].x, -0.5f, 1e-5f);
    EXPECT_NEAR(first[1].x, 0.5f, 1e-5f);
    EXPECT_EQ(first, Pushes(agents));
}

TEST(AgentSpacing, APackDoesNotBurstApart) {
    // Agents in a grid far tighter than they keep, each with many more neighbours too close
    // than it counts: averaged over its contacts, no push is more than half the largest
    // shortfall, however many push at once.
    std::vector<Agent> agents;
    for (int z = -10; z <= 10; ++z)
        for (int x = -10; x <= 10; ++x) agents.push_back({{x * 0.2f, z * 0.2f}, 0.3f});
    for (const Vector2& push : Pushes(agents)) EXPECT_LE(glm::length(push), 0.5f * 0.6f + 1e-5f);
}

TEST(AgentSpacing, MorePassesRestoreMoreOfTheRoomInARow) {
    // Three in a row, each too close to the next: the middle one is held between the two, so
    // one pass leaves a shortfall that later passes, from where the first left them, take back.
    AgentSpacing spacing;
    spacing.Reserve(3);
    auto gapAfter = [&](int passes) {
        spacing.Clear();
        for (float x : {-0.6f, 0.0f, 0.6f}) spacing.Add({x, 0}, 0.5f);
        spacing.Solve(passes);
        return (0.6f + spacing.PushOf(2).x) - (0.0f + spacing.PushOf(1).x);
    };
    EXPECT_NEAR(gapAfter(1), 0.8f, 1e-5f);
    EXPECT_GT(gapAfter(3), 0.9f);
    EXPECT_LE(gapAfter(3), 1.0f + 1e-5f);
}

TEST(AgentSpacing, FarAgentsAndASingleAgentAreLeftWhereTheyAre) {
    EXPECT_EQ(Pushes({{{0, 0}, 0.5f}})[0], Vector2(0.0f));
    const std::vector<Vector2> pushes = Pushes({{{0, 0}, 0.5f}, {{40, -40}, 0.5f}, {{-25, 7}, 0.5f}});
    for (const Vector2& push : pushes) EXPECT_EQ(push, Vector2(0.0f));
}
