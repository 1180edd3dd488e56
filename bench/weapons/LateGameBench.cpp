// The late game on the real assets (tests/support/LateGame.h): load 1 is a late save as it plays,
// about 8 zombies and 40 bullets alive and sounds playing into the silent device; loads 3 and
// 10 top zombies and bullets up to 3 and 10 times that before each frame. Each frame is split
// into the scene's updates, animation, physics and navigation.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "game/ammunition/Ammo.h"
#include "tests/support/LateGame.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The moments of a frame the split is measured between.
struct FrameMarks {
    Clock::time_point inputDone, animationStart, physicsStart, physicsDone, navigationDone;
};
FrameMarks g_marks;

/// Notes the time at the start or the end of a frame phase.
class PhaseMark final : public Engine::FrameSystem {
public:
    explicit PhaseMark(Clock::time_point& mark) : _mark(mark) {}
    void RunPhase(Engine::FramePhase) override { _mark = Clock::now(); }

private:
    Clock::time_point& _mark;
};

/// Updates just before the animators (which run after every other component), so the time from
/// here to the physics phase is the animation's.
class AnimationMark final : public Engine::Component {
    RH_COMPONENT(AnimationMark)
protected:
    void Update() override { g_marks.animationStart = Clock::now(); }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_LateGameFrame(benchmark::State& state) {
    PhaseMark input(g_marks.inputDone), physicsStart(g_marks.physicsStart), physicsDone(g_marks.physicsDone),
        navigationDone(g_marks.navigationDone);
    Testing::LateGame game(static_cast<int>(state.range(0)), {&input, &physicsStart, &physicsDone, &navigationDone});
    game.GetRuntime().CreateObject("AnimationMark")->AddComponent<AnimationMark>();
    double update = 0, animation = 0, physics = 0, navigation = 0, rest = 0;
    long long bullets = 0, zombies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.TopUp();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.Frame();
        const Clock::time_point end = Clock::now();
        update += Ms(g_marks.animationStart - g_marks.inputDone);
        animation += Ms(g_marks.physicsStart - g_marks.animationStart);
        physics += Ms(g_marks.physicsDone - g_marks.physicsStart);
        navigation += Ms(g_marks.navigationDone - g_marks.physicsDone);
        rest += Ms((g_marks.inputDone - start) + (end - g_marks.navigationDone));
        bullets += _Game::Ammunition::Ammo::AliveCount();
        zombies += game.LiveZombies();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_ms"] = update / frames;
    state.counters["animation_ms"] = animation / frames;
    state.counters["physics_ms"] = physics / frames;
    state.counters["navigation_ms"] = navigation / frames;
    state.counters["rest_ms"] = rest / frames;
    state.counters["zombies"] = static_cast<double>(zombies) / frames;
    state.counters["bullets"] = static_cast<double>(bullets) / frames;
}
BENCHMARK(BM_LateGameFrame)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

RH_REGISTER_COMPONENT_ORDER(AnimationMark, Engine::Animator::kExecutionOrder - 1);
