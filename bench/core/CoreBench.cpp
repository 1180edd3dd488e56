// The scene layer's steady-state costs: component updates, event raises.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace {
class Mover final : public Engine::Component {
    RH_COMPONENT(Mover)
protected:
    void Update() override { GetTransform().Translate({0, 0, Engine::Time::DeltaTime()}); }
};

void ComponentUpdates(benchmark::State& state) {
    Engine::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    rt.CreateSceneNow(4, [&](Engine::Scene& s) {
        for (int i = 0; i < count; ++i) s.CreateRoot("M")->AddComponent<Mover>();
    });
    rt.Step(1.0 / 60);
    for (auto _ : state) rt.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
}
BENCHMARK(ComponentUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Listener {
    int hits = 0;
    void On(float v) { hits += v > 0; }
};

void EventRaiseEightSubscribers(benchmark::State& state) {
    Engine::Event<float> e;
    Listener listeners[8];
    for (Listener& l : listeners) e.Subscribe(&l, &Listener::On);
    for (auto _ : state) e.Raise(1.0f);
    benchmark::DoNotOptimize(listeners[7].hits);
}
BENCHMARK(EventRaiseEightSubscribers);
}  // namespace

