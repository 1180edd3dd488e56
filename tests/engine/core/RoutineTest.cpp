/*
 * Checks when coroutines resume and what ends them. The routines and the timed call append to the
 * host's log, and each test steps the runtime by fixed times and compares that log with the order
 * it expects. Starting a routine runs it up to its first co_await at once; later segments run
 * inside Step.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {
class Host final : public Component {
    RH_COMPONENT(Host)
public:
    std::vector<std::string> log;
    // The name is taken by value, so the coroutine keeps its own copy across the wait, when the
    // caller's temporary is long gone.
    Routine WaitThenLog(std::string name, float seconds) {
        log.push_back(name + ":begin");
        co_await WaitSeconds{seconds};
        log.push_back(name + ":end");
    }
    // The end-of-frame wait is met in the very frame that logs f1, so a single step adds both f1
    // and eof.
    Routine FrameSteps() {
        log.push_back("f0");
        co_await WaitFrame{};
        log.push_back("f1");
        co_await WaitEndOfFrame{};
        log.push_back("eof");
    }
    void Tick() { log.push_back("call"); }
};

struct Fixture : ::testing::Test {
    Runtime rt;
    Host* host = nullptr;
    void SetUp() override {
        rt.CreateSceneNow(4, [&](Scene& s) { host = s.CreateRoot("Host")->AddComponent<Host>(); });
    }
};
using Routines = Fixture;
}  // namespace

TEST_F(Routines, FirstSegmentRunsInsideTheStartCallAndFrameWaitsResumeNextFrame) {
    host->StartRoutine(host->FrameSteps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"f0"}));
    rt.Step(0.1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"f0", "f1", "eof"}));
}

TEST_F(Routines, EqualWaitsResumeInStartOrderAndScaledWaitsFreezeAtTimeScaleZero) {
    host->StartRoutine(host->WaitThenLog("a", 0.5f));
    host->StartRoutine(host->WaitThenLog("b", 0.5f));
    host->StartRoutine(host->WaitThenLog("c", 0.25f));
    rt.GetClock().timeScale = 0;
    // Ten steps bring a full second of real time, more than any of the waits, but no scaled time.
    for (int i = 0; i < 10; ++i) rt.Step(0.1);
    EXPECT_EQ(host->log.size(), 3u) << "nothing due while scaled time stands still";
    rt.GetClock().timeScale = 1;
    // c is due on the third of these steps, at 0.3 s; a and b both fall due on the fifth, at 0.5
    // s, and resume in the order they were started.
    for (int i = 0; i < 5; ++i) rt.Step(0.1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a:begin", "b:begin", "c:begin", "c:end", "a:end", "b:end"}));
}

TEST_F(Routines, StopWithTheirHostButTimedCallsStopOnlyOnDestroy) {
    host->StartRoutine(host->WaitThenLog("r", 0.2f));
    host->InvokeAfter(0.2f, Action::Bind(host, &Host::Tick));
    host->GetSceneObject().SetActive(false);
    for (int i = 0; i < 3; ++i) rt.Step(0.1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"r:begin", "call"}))
        << "deactivation stops routines, not timed calls";
    host->InvokeAfter(0.1f, Action::Bind(host, &Host::Tick));
    // The next step frees the host, so its log cannot be read any more and the scheduler's count
    // is what is left to check.
    rt.Destroy(host->GetSceneObject());
    rt.Step(0.1);
    rt.Step(0.1);
    EXPECT_EQ(rt.GetRoutines().RunningCount(), 0u);
}

TEST_F(Routines, StoppingARoutineFromInsideItselfIsSafe) {
    struct SelfStopper {
        static Routine Run(Host* h) {
            h->log.push_back("run");
            co_await WaitFrame{};
            h->GetSceneObject().SetActive(false);  // stops this very routine
            // The segment under way still runs to its next co_await, so this line is logged; the
            // routine is not resumed after that.
            h->log.push_back("after");
            co_await WaitFrame{};
            h->log.push_back("never");
        }
    };
    host->StartRoutine(SelfStopper::Run(host));
    rt.Step(0.1);
    rt.Step(0.1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"run", "after"}));
    EXPECT_EQ(rt.GetRoutines().RunningCount(), 0u);
}

TEST_F(Routines, AStoppedRoutineNeverResumesAndItsIdGoesStale) {
    RoutineId id = host->StartRoutine(host->WaitThenLog("stopped", 0.1f));
    host->StartRoutine(host->WaitThenLog("kept", 0.1f));
    host->StopRoutine(id);
    host->StopRoutine(id);  // stale now: nothing happens
    for (int i = 0; i < 3; ++i) rt.Step(0.1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"stopped:begin", "kept:begin", "kept:end"}));
}
