// The scene layer's steady-state costs: component updates beside a plain virtual-call baseline,
// transforms at depth, event raises.
//
// Every update benchmark runs one frame per iteration over `count` objects and reports
// ns_per_component. For instruction counts, run one under callgrind and divide the inclusive cost
// of `Frame` (or `BaselineFrame`) by its calls and the object count:
//   valgrind --tool=callgrind build/bench/railhold_bench --benchmark_filter=ComponentUpdates/
//   callgrind_annotate --inclusive=yes --tree=caller callgrind.out.* | grep -A3 Frame
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace {

// What the engine adds sits between these and the engine's own numbers: the same objects, each
// on the heap, each with a virtual Update that does the same work on plain fields.
class PlainObject {
public:
    virtual ~PlainObject() = default;
    virtual void Update(float deltaTime) = 0;
};

class PlainCounter final : public PlainObject {
public:
    void Update(float deltaTime) override { _total += deltaTime; }

private:
    float _total = 0;
};

class PlainMover final : public PlainObject {
public:
    void Update(float deltaTime) override { _position += _rotation * Engine::Vector3(0, 0, deltaTime); }

private:
    Engine::Vector3 _position{0, 0, 0};
    Engine::Quaternion _rotation{1, 0, 0, 0};
};

void SetPerComponent(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

[[gnu::noinline]] void BaselineFrame(std::vector<std::unique_ptr<PlainObject>>& objects, float deltaTime) {
    for (auto& object : objects) object->Update(deltaTime);
}

template <class T>
void Baseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainObject>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<T>());
    for (auto _ : state) {
        BaselineFrame(objects, 1.0f / 60);
        benchmark::ClobberMemory();
    }
    SetPerComponent(state, count);
}
void BaselineVirtualCall(benchmark::State& state) { Baseline<PlainCounter>(state); }
void BaselineVirtualTranslate(benchmark::State& state) { Baseline<PlainMover>(state); }
BENCHMARK(BaselineVirtualCall)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineVirtualTranslate)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Empty final : public Engine::Component {
    RH_COMPONENT(Empty)
protected:
    void Update() override { benchmark::ClobberMemory(); }
};

class Mover final : public Engine::Component {
    RH_COMPONENT(Mover)
protected:
    void Update() override { GetTransform().Translate({0, 0, Engine::Time::DeltaTime()}); }
};

[[gnu::noinline]] void Frame(Engine::Runtime& rt) { rt.Step(1.0 / 60); }

// `count` objects with a component of type T, each at `depth` under a chain of its own parents.
template <class T>
void Updates(benchmark::State& state, int depth) {
    Engine::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    rt.CreateSceneNow(4, [&](Engine::Scene& s) {
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject* object = s.CreateRoot("P");
            object->GetTransform().SetLocalPosition({float(i), 0, 0});
            for (int level = 0; level < depth; ++level) {
                object = object->CreateChild("C");
                object->GetTransform().SetLocalPosition({0, 1, 0});
                object->GetTransform().SetLocalEulerAngles({0, 30, 0});
            }
            object->AddComponent<T>();
        }
    });
    rt.Step(1.0 / 60);
    for (auto _ : state) Frame(rt);
    SetPerComponent(state, count);
}

void ComponentEmptyUpdate(benchmark::State& state) { Updates<Empty>(state, 0); }
void ComponentUpdates(benchmark::State& state) { Updates<Mover>(state, 0); }
void ComponentUpdatesAtDepth(benchmark::State& state) {
    Updates<Mover>(state, static_cast<int>(state.range(1)));
}
BENCHMARK(ComponentEmptyUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComponentUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComponentUpdatesAtDepth)
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({1000, 2})
    ->Unit(benchmark::kMicrosecond);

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
