// Four full trains (40 parts) following their tracks: the cost of one part's movement step, and
// of a whole frame of the train scene, per part.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/trains/TrainPart.h"
#include "game/trains/TrainPartManager.h"
#include "game/trains/TrainTrackFollower.h"
#include "tests/game/trains/TrainScene.h"

namespace {

using TrainTests::TrainCategory;
using TrainTests::TrainScene;

constexpr double kFrame = 1.0 / 60.0;

/// The train scene with every train at its limit of 10 parts, each part placed once.
void FillAllTrains(TrainScene& world) {
    world.Build();
    for (int c = 0; c < 4; ++c) world.Fill(static_cast<TrainCategory>(c), 10);
    world.Step(2);
}

benchmark::Counter PerPart(const benchmark::State& state, std::size_t parts) {
    return benchmark::Counter(static_cast<double>(state.iterations() * parts),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// One movement step of every part: advance, then the point and rotation of the path.
void BM_FollowPath_40Parts(benchmark::State& state) {
    TrainScene world;
    FillAllTrains(world);
    std::vector<_Game::Train::TrainTrackFollower*> followers;
    for (const Engine::Ref<_Game::Train::TrainPart>& part : _Game::Managers::TrainPartManager::TrainParts)
        followers.push_back(part->GetFollower());
    for (auto _ : state)
        for (auto* follower : followers) follower->FollowPath();
    state.counters["time_per_part"] = PerPart(state, followers.size());
}
BENCHMARK(BM_FollowPath_40Parts);

/// A whole frame of the train scene (managers, trails, routines included), shared by 40 parts.
void BM_TrainSceneFrame_40Parts(benchmark::State& state) {
    TrainScene world;
    FillAllTrains(world);
    const std::size_t parts = _Game::Managers::TrainPartManager::TrainParts.size();
    for (auto _ : state) world.game.runtime.Step(kFrame);
    state.counters["time_per_part"] = PerPart(state, parts);
}
BENCHMARK(BM_TrainSceneFrame_40Parts);

}  // namespace
