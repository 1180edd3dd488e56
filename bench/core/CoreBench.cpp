// The scene layer's steady-state costs: component updates beside a plain virtual-call baseline,
// transforms at depth (each moved object's world position read once a frame), event raises.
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

// Reads the world position of every updated object once a frame, after the updates, as the
// physics and the renderer do: world poses are worked out when read, so a frame that moves
// children but reads nothing would measure half the work.
class WorldPositionReader final : public Engine::FrameSystem {
public:
    void RunPhase(Engine::FramePhase) override {
        Engine::Vector3 sum(0);
        for (const Engine::Transform* transform : transforms) sum += transform->GetPosition();
        benchmark::DoNotOptimize(sum);
    }
    std::vector<const Engine::Transform*> transforms;
};

// `count` objects with a component of type T, each at `depth` under a chain of its own parents;
// each frame reads their world positions.
template <class T>
void Updates(benchmark::State& state, int depth) {
    Engine::Runtime rt;
    WorldPositionReader reader;
    rt.AddSystem(Engine::FramePhase::Physics, &reader);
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
            reader.transforms.push_back(&object->GetTransform());
        }
    });
    rt.Step(1.0 / 60);
    for (auto _ : state) Frame(rt);
    SetPerComponent(state, count);
    rt.RemoveSystem(&reader);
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

// Objects that survive loads, all in one scene, each moved out of it as the scene wakes; then a
// load of another scene of as many roots, which unloads it. Both should grow linearly.
class Keeper final : public Engine::Component {
    RH_COMPONENT(Keeper)
protected:
    void Awake() override { Engine::Runtime::Current().DontDestroyOnLoad(GetSceneObject()); }
};

void KeepAcrossLoadsThenUnload(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::Runtime rt;
        rt.CreateSceneNow(4, [&](Engine::Scene& s) {
            for (int i = 0; i < count; ++i) s.CreateRoot("K")->AddComponent<Keeper>();
        });
        rt.CreateSceneNow(5, [&](Engine::Scene& s) {
            for (int i = 0; i < count; ++i) s.CreateRoot("R");
        });
        rt.LoadScene(6);
        rt.Step(1.0 / 60);
    }
    state.SetComplexityN(count);
}
BENCHMARK(KeepAcrossLoadsThenUnload)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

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
