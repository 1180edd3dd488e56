// Cost of the queries a train part makes every frame (point and rotation at a distance), on the
// bare sampled path and through the scene component, plus the rarer closest-distance query and
// a rebuild.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/path/Path.h"
#include "engine/path/VertexPath.h"

namespace {

using Engine::Vector3;

std::vector<Vector3> Circle(float radius, int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / count;
        points.push_back({radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    return points;
}

// A track about the size of the game's: radius 20, 8 anchors, vertices every 0.1.
const Engine::BezierPath& Track() {
    static const Engine::BezierPath track = Engine::BezierPath::Smooth(Circle(20, 8), true);
    return track;
}

void BM_VertexPathPointAndRotation(benchmark::State& state) {
    const Engine::VertexPath path(Track(), 0.1f);
    float distance = -50;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetPointAtDistance(distance, Engine::EndOfPathInstruction::Loop));
        benchmark::DoNotOptimize(path.GetRotationAtDistance(distance, Engine::EndOfPathInstruction::Loop));
        distance += 0.0833f;  // speed 5 at 60 frames per second
        if (distance > 10000) distance = -50;
    }
}
BENCHMARK(BM_VertexPathPointAndRotation);

void BM_PathComponentPointAndRotation(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Path* path = nullptr;
    runtime.CreateSceneNow(4, [&](Engine::Scene& scene) {
        Engine::SceneObject* tracks = scene.CreateRoot("Tracks");
        tracks->GetTransform().SetLocalPosition({0, 0, 12});
        path = tracks->CreateChild("Track")->AddComponent<Engine::Path>();
    });
    const auto anchors = Circle(20, 8);
    path->SetAnchors(anchors);
    path->SetClosed(true);
    float distance = -50;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->GetPointAtDistance(distance, Engine::EndOfPathInstruction::Loop));
        benchmark::DoNotOptimize(path->GetRotationAtDistance(distance, Engine::EndOfPathInstruction::Loop));
        distance += 0.0833f;
        if (distance > 10000) distance = -50;
    }
}
BENCHMARK(BM_PathComponentPointAndRotation);

void BM_VertexPathClosestDistance(benchmark::State& state) {
    const Engine::VertexPath path(Track(), 0.1f);
    for (auto _ : state) benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath({3, 1, 25}));
}
BENCHMARK(BM_VertexPathClosestDistance);

void BM_VertexPathBuild(benchmark::State& state) {
    Engine::VertexPath path;
    for (auto _ : state) {
        path.Build(Track(), 0.1f);
        benchmark::DoNotOptimize(path.GetLength());
    }
}
BENCHMARK(BM_VertexPathBuild);

}  // namespace
