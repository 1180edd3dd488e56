// Loading every sound of assets/sounds/ as the game does at start-up: reading each description
// and rendering its samples. Start-up should spend well under 50 ms here.
#include <benchmark/benchmark.h>

#include "engine/audio/SoundBank.h"

namespace {

void BM_LoadEverySound(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        Engine::SoundBank bank = Engine::SoundBank::LoadFolder(RH_SOURCE_DIR "/assets");
        samples = 0;
        for (const auto& sound : bank.GetSounds()) samples += sound.samples.size();
        for (const auto& music : bank.GetMusic()) samples += music.samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_LoadEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
