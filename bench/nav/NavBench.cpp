// Cost of the navigation world: a crowd walking to one point, and baking a field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "tests/support/NavBoxes.h"

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frames of walking before the crowd is put back at its starts: long enough for the front
// rows to reach the centre and crowd around it, short of everyone standing in a heap.
constexpr int kFramesPerRun = 600;

NavSurface* AddBox(Scene& scene, NavSurfaceKind kind, const Vector3& position, const Vector3& size) {
    SceneObject* object = scene.CreateRoot("Box");
    object->GetTransform().SetPosition(position);
    auto* surface = object->AddComponent<NavSurface>();
    surface->SetKind(kind);
    surface->SetSize(size);
    return surface;
}

// A 60×60 field (larger for crowds above 1,000, at the same density) with a ring of pillars;
// the agents stand on a grid around the middle and all walk to the centre.
void CrowdWalksToOnePoint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float half = 30.0f * std::max(1.0f, std::sqrt(count / 1000.0f));
    Runtime runtime;
    NavSettings settings;
    settings.maxAgents = std::max(count, settings.maxAgents);
    NavWorld world(runtime, settings);
    runtime.SetServer<NavWorld>(&world);

    std::vector<NavAgent*> agents;
    std::vector<Vector3> starts;
    runtime.CreateSceneNow(4, [&](Scene& scene) {
        AddBox(scene, NavSurfaceKind::Walkable, {0, -0.5f, 0}, {2 * half, 1, 2 * half});
        for (int i = 0; i < 8; ++i) {
            const float angle = i * 0.785398f;
            AddBox(scene, NavSurfaceKind::Obstacle,
                   {std::cos(angle) * half * 0.4f, 1, std::sin(angle) * half * 0.4f}, {2, 2, 2});
        }
        // A square grid over the field but for 5 units around the centre, shrunk until it
        // holds everyone.
        const float clear = 5.0f;
        for (float spacing = 2 * half / std::sqrt(float(count)); static_cast<int>(starts.size()) < count;
             spacing *= 0.99f) {
            starts.clear();
            for (float z = -half + spacing / 2; z < half; z += spacing)
                for (float x = -half + spacing / 2; x < half; x += spacing)
                    if (std::max(std::abs(x), std::abs(z)) > clear) starts.push_back({x, 0, z});
        }
        starts.resize(count);
        for (const Vector3& start : starts) {
            SceneObject* object = scene.CreateRoot("Agent");
            object->GetTransform().SetPosition(start);
            agents.push_back(object->AddComponent<NavAgent>());
        }
    });
    auto sendAll = [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            agents[i]->Warp(starts[i]);
            agents[i]->SetDestination({0, 0, 0});
        }
    };
    sendAll();
    runtime.Step(kFrame);  // bakes the mesh and fills the crowd

    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerRun == 0) {
            state.PauseTiming();
            sendAll();
            state.ResumeTiming();
        }
        world.RunPhase(FramePhase::Navigation);
    }
    const double agentFrames = static_cast<double>(state.iterations()) * static_cast<double>(agents.size());
    state.counters["agents"] = static_cast<double>(agents.size());
    state.counters["per_agent"] =
        benchmark::Counter(agentFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CrowdWalksToOnePoint)->ArgName("agents")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What a scene load pays: baking a 60×60 field with a scatter of obstacles.
void BakeField(benchmark::State& state) {
    const std::vector<NavBox> walkable = {Testing::AlignedBox({0, -0.5f, 0}, {60, 1, 60})};
    std::vector<NavBox> obstacles;
    for (int i = 0; i < state.range(0); ++i)
        obstacles.push_back(
            Testing::AlignedBox({-25.0f + (i * 7) % 50, 1, -25.0f + (i * 13) % 50}, {1.5f, 2, 4}));
    const NavSettings settings;
    for (auto _ : state) {
        NavMeshBuildResult built = BuildNavMesh(walkable, obstacles, settings);
        benchmark::DoNotOptimize(built.data.GetSize());
    }
}
BENCHMARK(BakeField)->ArgName("obstacles")->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
