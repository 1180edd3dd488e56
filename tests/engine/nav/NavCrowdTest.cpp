// The navigation world's crowd beside Detour's own: the same agents, asked the same things, must
// walk bit for bit alike, or saved games and reports would change with the crowd's code.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/support/NavBoxes.h"

namespace {

using namespace Engine;

// A 30×30 field with a scatter of obstacles in its middle, which paths wind between.
struct Field {
    Field() {
        const std::vector<NavBox> walkable = {Testing::AlignedBox({0, -0.5f, 0}, {30, 1, 30})};
        std::vector<NavBox> obstacles;
        // The remainders spread the boxes in a fixed pattern, the same on each run: i = 1 gives
        // (-4, 2). Centres stay within 11 of the middle, which leaves a clear margin near ±14,
        // where the agents start.
        for (int i = 0; i < 24; ++i)
            obstacles.push_back(Testing::AlignedBox(
                {-11.0f + static_cast<float>((i * 7) % 23), 1, -11.0f + static_cast<float>((i * 13) % 23)},
                {1.5f, 2, i % 2 ? 3.0f : 1.0f}));
        NavMeshBuildResult built = BuildNavMesh(walkable, obstacles, NavSettings{});
        // Read before Release gives the buffer away; within the init call below the order of the
        // two would not be certain.
        const int size = built.data.GetSize();
        mesh = dtAllocNavMesh();
        // With DT_TILE_FREE_DATA the mesh owns the buffer and frees it, which is why it is
        // released from the build result.
        if (mesh->init(built.data.Release(), size, DT_TILE_FREE_DATA) != DT_SUCCESS)
            ADD_FAILURE() << "mesh not loaded";
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
    }
    ~Field() {
        // The query points into the mesh, so it goes first.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    // Gives 0 when no polygon lies within the box searched. The point is handed over as three
    // floats in a row, which relies on how Vector3 lays out x, y and z.
    dtPolyRef Nearest(const Vector3& point, float* on) const {
        // Half sizes: one unit to each side and two up and down.
        const float extents[3] = {1, 2, 1};
        dtPolyRef ref = 0;
        query->findNearestPoly(&point.x, extents, &filter, &ref, on);
        return ref;
    }
    dtNavMesh* mesh;
    dtNavMeshQuery* query;
    dtQueryFilter filter;
};

// Asks both crowds the same of agent `i` on frame `frame`.
struct Crowds {
    dtCrowd& detour;
    NavCrowd& ours;
    const Field& field;
    void MoveTo(int i, const Vector3& target) const {
        float on[3];
        // Looked up once for both, so the crowds get the very same polygon and point.
        const dtPolyRef ref = field.Nearest(target, on);
        detour.requestMoveTarget(i, ref, on);
        ours.RequestMoveTarget(i, ref, on);
    }
    void Walk(int i, const Vector3& velocity) const {
        detour.requestMoveVelocity(i, &velocity.x);
        ours.RequestMoveVelocity(i, &velocity.x);
    }
};

struct Case {
    const char* name;
    std::vector<Vector3> starts;
    // Called before each update, for it to give orders on the frames it chooses.
    std::function<void(const Crowds&, int frame)> ask;
};

// Compares bits, not values: 0 and -0 count as different, and a count of 0 as the same.
bool Same(const float* a, const float* b, int count) { return std::memcmp(a, b, sizeof(float) * count) == 0; }

// Runs both crowds in step on one mesh, with the same agents, orders and flags, and compares their
// state after each update, so that a difference is caught on the frame it arises.
TEST(NavCrowd, WalksItsAgentsExactlyAsDetoursCrowdDoes) {
    const Case cases[] = {
        {"around the obstacles",
         {{-14, 0, -14}, {14, 0, 14}, {-14, 0, 10}, {10, 0, -14}, {0, 0, -14}, {-14, 0, 0}},
         [](const Crowds& c, int frame) {
             // The first two agents swap corners and the others cross their way, so paths meet
             // among the obstacles.
             const Vector3 targets[] = {{14, 0, 14},  {-14, 0, -14}, {14, 0, -10},
                                        {-10, 0, 14}, {0, 0, 14},    {14, 0, 1}};
             if (frame == 0)
                 for (int i = 0; i < 6; ++i) c.MoveTo(i, targets[i]);
         }},
        {"put down on one spot, one of them standing",
         {{-14, 0, 0}, {-14, 0, 0}, {-14, 0, 0}, {-14, 0, 0}, {-14, 0, 0}},
         [](const Crowds& c, int frame) {
             // Four of the five get a target; the last is left standing in the heap for the others
             // to part from.
             if (frame == 0)
                 for (int i = 0; i < 4; ++i) c.MoveTo(i, {14, 0, 2});
         }},
        {"a target moved a little every few frames, then steered by hand",
         {{-14, 0, 14}, {14, 0, -14}},
         [](const Crowds& c, int frame) {
             // The target's x creeps from 12 to at most 12.98 and falls back as the remainder
             // wraps, as it does between frames 49 and 56. This tests repeated requests while an
             // earlier one is under way.
             if (frame < 300 && frame % 7 == 0)
                 c.MoveTo(0, {12 + 0.02f * static_cast<float>(frame % 50), 0, -12});
             if (frame == 0) c.Walk(1, {-2, 0, 1});
             // Agent 1 goes from steering to a target, and agent 0 below from a target to
             // steering, so both changes are covered.
             if (frame == 120) c.MoveTo(1, {-14, 0, 14});
             if (frame == 300) c.Walk(0, {0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        // Detour's own allocator made the crowd, so its own function has to free it.
        std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> detour(dtAllocCrowd(), dtFreeCrowd);
        NavCrowd ours;
        const int capacity = 8;
        ASSERT_TRUE(detour->init(capacity, 0.2f, field.mesh));
        ASSERT_TRUE(ours.Init(capacity, 0.2f, field.mesh));
        // Zeroed first, so whatever is not set below is the same known value in both crowds.
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2;
        params.maxAcceleration = 8;
        params.maxSpeed = 3.5f;
        params.pathOptimizationRange = 15;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
        for (const Vector3& start : c.starts) {
            // Both must give out the same index. The loops below use an agent's place in the list
            // as that index, in both crowds.
            ASSERT_EQ(detour->addAgent(&start.x, &params), ours.AddAgent(&start.x, params));
        }
        const Crowds crowds{*detour, ours, field};
        const int count = static_cast<int>(c.starts.size());
        for (int frame = 0; frame < 420; ++frame) {
            c.ask(crowds, frame);
            // Each agent looks for shortcuts every 15 frames, each on a frame of its own.
            for (int i = 0; i < count; ++i) {
                // Agent 0 gets the flag on frames 0, 15 and 30, agent 1 on 14 and 29, agent 2 on
                // 13 and 28.
                const unsigned char flags =
                    params.updateFlags | ((frame + i) % 15 == 0 ? DT_CROWD_OPTIMIZE_VIS : 0);
                // Written straight into the live agent, and before the updates, so it takes effect
                // in this same frame.
                detour->getEditableAgent(i)->params.updateFlags = flags;
                ours.GetEditableAgent(i)->params.updateFlags = flags;
            }
            detour->update(1.0f / 60.0f, nullptr);
            ours.Update(1.0f / 60.0f);
            for (int i = 0; i < count; ++i) {
                const dtCrowdAgent& a = *detour->getAgent(i);
                const dtCrowdAgent& b = *ours.GetAgent(i);
                // The counts are compared before the arrays they measure. As && stops at the first
                // difference, b's arrays are read only when they are known to be as long as a's.
                const bool same = Same(a.npos, b.npos, 3) && Same(a.vel, b.vel, 3) &&
                                  Same(a.dvel, b.dvel, 3) && a.targetState == b.targetState &&
                                  a.nneis == b.nneis && a.ncorners == b.ncorners &&
                                  Same(a.cornerVerts, b.cornerVerts, 3 * a.ncorners) &&
                                  std::memcmp(a.cornerFlags, b.cornerFlags, a.ncorners) == 0 &&
                                  a.corridor.getPathCount() == b.corridor.getPathCount() &&
                                  std::memcmp(a.corridor.getPath(), b.corridor.getPath(),
                                              sizeof(dtPolyRef) * a.corridor.getPathCount()) == 0;
                // Stops at the first difference, since later ones would merely follow from it.
                ASSERT_TRUE(same) << "agent " << i << " parts at frame " << frame << ": (" << a.npos[0]
                                  << ", " << a.npos[2] << ") beside (" << b.npos[0] << ", " << b.npos[2]
                                  << ")";
            }
        }
        // They went somewhere: the comparison is of walks, not of agents standing still.
        const float* end = ours.GetAgent(0)->npos;
        // Agent 0 is given a target in each of the cases, so it stands for the rest here.
        EXPECT_GT(std::abs(end[0] - c.starts[0].x) + std::abs(end[2] - c.starts[0].z), 5.0f);
    }
}

}  // namespace
