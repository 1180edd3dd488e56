// Walkers and flyers: N kinematic trigger capsules walk over the ground (moved every frame by a
// component, as zombies are) while 2N kinematic trigger spheres fly through them (as bullets
// do), every trigger contact reported. One benchmark iteration is one frame of one physics step.
// BM_MoveOnly runs the same frames without a physics world, so the difference is what physics
// costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Engine::Vector3;

/// Moves its object at a constant velocity over a square field, wrapping at the edges, and counts
/// the trigger contacts of its object.
class Mover final : public Engine::Component {
    RH_COMPONENT(Mover)
public:
    Mover(Vector3 velocity, float fieldSize, int64_t& contacts)
        : _velocity(velocity), _fieldSize(fieldSize), _contacts(contacts) {}
    void OnTriggerEnter(Engine::Collider&) override { ++_contacts; }

protected:
    void Update() override {
        Engine::Transform& transform = GetTransform();
        Vector3 position = transform.GetPosition() + _velocity * Engine::Time::DeltaTime();
        position.x = Wrap(position.x);
        position.z = Wrap(position.z);
        transform.SetPosition(position);
    }

private:
    float Wrap(float value) const { return value - _fieldSize * std::floor(value / _fieldSize); }

    Vector3 _velocity;
    float _fieldSize;
    int64_t& _contacts;
};

constexpr double kFrameSeconds = 0.02;  // one physics step a frame
constexpr int kWarmUpFrames = 50;

struct Field {
    explicit Field(int walkers, bool withPhysics)
        : world(withPhysics ? std::make_unique<Engine::PhysicsWorld>(rt) : nullptr) {
        if (world) rt.SetServer<Engine::PhysicsWorld>(world.get());
        rt.CreateSceneNow(4, [](Engine::Scene&) {});
        // One walker per 9 m², so the crowd's density is the same at every size.
        const float size = 3.0f * std::sqrt(static_cast<float>(walkers));
        std::mt19937 random(7);
        std::uniform_real_distribution<float> along(0.0f, size);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);

        Engine::SceneObject& ground = *rt.CreateObject("Ground");
        ground.GetTransform().SetPosition({size / 2, -0.5f, size / 2});
        ground.AddComponent<Engine::Collider>()->SetSize({size, 1, size});

        auto add = [&](const char* name, float height, Engine::ColliderShape shape, Vector3 extent,
                       float speed) {
            Engine::SceneObject& object = *rt.CreateObject(name);
            object.GetTransform().SetPosition({along(random), height, along(random)});
            object.AddComponent<Engine::PhysicsBody>()->SetKinematic(true);
            auto* collider = object.AddComponent<Engine::Collider>();
            collider->SetShape(shape);
            collider->SetSize(extent);
            collider->SetTrigger(true);
            const float heading = angle(random);
            object.AddComponent<Mover>(Vector3(std::cos(heading), 0, std::sin(heading)) * speed, size,
                                       contacts);
        };
        for (int i = 0; i < walkers; ++i)
            add("Walker", 0.95f, Engine::ColliderShape::Capsule, {0.4f, 1.8f, 0}, 1.5f);
        for (int i = 0; i < 2 * walkers; ++i)
            add("Flyer", 1.0f, Engine::ColliderShape::Sphere, {0.15f, 0, 0}, 20);
        for (int i = 0; i < kWarmUpFrames; ++i) rt.Step(kFrameSeconds);
        contacts = 0;
    }

    int64_t contacts = 0;
    Engine::Runtime rt;
    std::unique_ptr<Engine::PhysicsWorld> world;
};

void RunFrames(benchmark::State& state, bool withPhysics) {
    const int walkers = static_cast<int>(state.range(0));
    Field field(walkers, withPhysics);
    for (auto _ : state) field.rt.Step(kFrameSeconds);

    const double bodies = 3.0 * walkers;
    state.counters["bodies"] = bodies;
    state.counters["contacts/frame"] =
        benchmark::Counter(static_cast<double>(field.contacts), benchmark::Counter::kAvgIterations);
    state.counters["time/body"] = benchmark::Counter(
        bodies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WalkersAndFlyers(benchmark::State& state) { RunFrames(state, true); }
void BM_MoveOnly(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_WalkersAndFlyers)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
