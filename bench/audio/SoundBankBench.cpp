// Loading every sound of assets/sounds/ as the game does at start-up (reading and checking each
// description, rendering the effects), and rendering the music loop, which a device that is
// heard does on a worker thread beside the start-up. Start-up should spend well under 50 ms in
// the first.
#include <benchmark/benchmark.h>

#include "engine/audio/SoundBank.h"

namespace {

void BM_LoadEverySound(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        Engine::SoundBank bank = Engine::SoundBank::LoadFolder(RH_SOURCE_DIR "/assets");
        samples = 0;
        for (const auto& sound : bank.GetSounds()) samples += sound.samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_LoadEverySound)->Unit(benchmark::kMillisecond);

void BM_RenderMusic(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Engine::SoundBank bank = Engine::SoundBank::LoadFolder(RH_SOURCE_DIR "/assets");
        state.ResumeTiming();
        samples = 0;
        for (const auto& music : bank.GetMusic()) samples += music.GetSamples()->size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

}  // namespace
