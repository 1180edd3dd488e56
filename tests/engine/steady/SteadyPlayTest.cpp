// Steady play allocates nothing: objects taken from and given back to pools, routines started
// and finished, timed calls and event raises, frame after frame.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

using TestSupport::Allocations;

namespace {
using namespace Engine;

class Churner final : public Component {
    RH_COMPONENT(Churner)
public:
    SceneObject* pooled = nullptr;
    Event<int> ticked;
    int ticks = 0;
    void OnTick(int) { ++ticks; }
    void Tick() { ++ticks; }

protected:
    void Start() override { ticked.Subscribe(this, &Churner::OnTick); }
    void Update() override {
        pooled->SetActive(!pooled->IsActiveSelf());  // a pool take or give-back
        StartRoutine(Wait());
        InvokeAfter(0.01f, Action::Bind(this, &Churner::Tick));
        ticked.Raise(1);
    }

private:
    Routine Wait() {
        co_await WaitFrame{};
        co_await WaitSeconds{0.02f};
        co_await WaitEndOfFrame{};
    }
};

class Pooled final : public Component {
    RH_COMPONENT(Pooled)
};
}  // namespace

TEST(SteadyPlay, FramesAllocateNothingOnceWarm) {
    Runtime rt;
    rt.CreateSceneNow(4, [&](Scene& s) {
        auto* churner = s.CreateRoot("Churner")->AddComponent<Churner>();
        churner->pooled = s.CreateRoot("Pooled");
        churner->pooled->AddComponent<Pooled>();
        churner->pooled->CreateChild("Child")->AddComponent<Pooled>();
    });
    for (int i = 0; i < 120; ++i) rt.Step(1.0 / 60);
    const std::size_t before = Allocations();
    for (int i = 0; i < 600; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(Allocations() - before, 0u);
}
