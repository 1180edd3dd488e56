/*
 * Runs coroutines as timed routines: each co_await files a wait with the current runtime's
 * scheduler, which resumes the routine when that wait falls due. Start takes over the coroutine
 * frame and Finish destroys it, after a normal end, a stop or the loss of the host. Waits are not
 * withdrawn when a routine ends; they carry its id and are skipped once that id is no longer
 * valid. One sequence counter numbers waits and timed calls alike, which fixes their order within
 * a frame.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace Engine {

// ---- pooled coroutine frames -----------------------------------------------------------------
// Frames are recycled by size class (multiples of 64 bytes), so routines started during steady
// play reuse memory instead of allocating.
namespace {
struct FramePool {
    static constexpr std::size_t kClass = 64;
    std::vector<std::vector<void*>> freeLists;
    ~FramePool() {
        for (auto& list : freeLists)
            for (void* p : list) std::free(p);
    }
};
FramePool& Pool() {
    static FramePool pool;
    return pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up to whole 64-byte classes: a 200-byte frame gets class 4, 256 bytes. operator
    // delete must compute the same class from the same size, or a frame would be reused for a
    // larger one. The lists have no lock, so routines belong on one thread.
    const std::size_t sizeClass = (size + FramePool::kClass - 1) / FramePool::kClass;
    auto& lists = Pool().freeLists;
    if (sizeClass < lists.size() && !lists[sizeClass].empty()) {
        void* p = lists[sizeClass].back();
        lists[sizeClass].pop_back();
        return p;
    }
    void* p = std::malloc(sizeClass * FramePool::kClass);
    if (!p) std::abort();
    return p;
}

void Routine::promise_type::operator delete(void* pointer, std::size_t size) {
    const std::size_t sizeClass = (size + FramePool::kClass - 1) / FramePool::kClass;
    auto& lists = Pool().freeLists;
    if (lists.size() <= sizeClass) lists.resize(sizeClass + 1);
    lists[sizeClass].push_back(pointer);
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("railhold: a timed routine threw; routines must not throw\n", stderr);
    std::abort();
}

// The promise's id was set by Start before the first segment ran, so even the first co_await of a
// routine can name itself here.
void WaitFrame::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    Runtime::Current().GetRoutines().WaitFrame(h.promise().id);
}
void WaitEndOfFrame::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    Runtime::Current().GetRoutines().WaitEndOfFrame(h.promise().id);
}
void WaitSeconds::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    Runtime::Current().GetRoutines().WaitSeconds(h.promise().id, seconds, true);
}
void WaitRealSeconds::await_suspend(Coro::coroutine_handle<Routine::promise_type> h) const {
    Runtime::Current().GetRoutines().WaitSeconds(h.promise().id, seconds, false);
}

// ---- scheduler ---------------------------------------------------------------------------------
RoutineScheduler::~RoutineScheduler() {
    for (Record& r : _records)
        if (r.handle) r.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& host, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    const RoutineId id = _ids.Acquire();
    // Grown before the reference below is taken, since resizing may move the records.
    if (id.index >= _records.size()) _records.resize(id.index + 1);
    Record& record = _records[id.index];
    record.handle = handle;
    record.host = &host;
    record.hostHandle = host.GetHandle();
    record.resuming = false;
    record.stopRequested = false;
    handle.promise().id = id;
    host._routines.push_back(id);
    // The first segment runs inside the start call.
    Resume({id, ++_sequence, _clock.frameCount, 0, true});
    // May already be invalid: a routine that reaches its end without suspending is finished inside
    // Resume.
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (!_ids.IsValid(id)) return;
    Record& record = _records[id.index];
    if (record.resuming)
        record.stopRequested = true;  // it is running now: finish it when it suspends
    else
        Finish(id);
}

void RoutineScheduler::StopAll(Component& host) {
    // Copy: Finish edits the host's list.
    const std::size_t count = host._routines.size();
    // Back to front, because Finish erases the stopped id from this list and lower indices stay
    // put. The bound is tested again in case a destroyed frame's locals stopped more routines. A
    // routine that is running now stays listed until it suspends.
    for (std::size_t i = count; i-- > 0;) {
        if (i >= host._routines.size()) continue;
        Stop(host._routines[i]);
    }
}

void RoutineScheduler::Finish(RoutineId id) {
    // Makes a second Finish for the same routine do nothing, so the frame is destroyed once.
    if (!_ids.Release(id)) return;
    Record& record = _records[id.index];
    auto handle = record.handle;
    // The record is emptied and the host's list updated before the frame goes: destroying it runs
    // the destructors of the routine's locals, and these may call back into the scheduler.
    record.handle = {};
    if (Liveness::IsValid(record.hostHandle)) std::erase(record.host->_routines, id);
    record.host = nullptr;
    handle.destroy();
}

void RoutineScheduler::WaitFrame(RoutineId id) {
    _frameWaits.push_back({id, ++_sequence, _clock.frameCount, 0, true});
}

void RoutineScheduler::WaitEndOfFrame(RoutineId id) {
    _endWaits.push_back({id, ++_sequence, _clock.frameCount, 0, true});
}

void RoutineScheduler::WaitSeconds(RoutineId id, float seconds, bool scaled) {
    // The due time is fixed here on the chosen clock: 0.5 seconds asked for at game time 10.0 fall
    // due at 10.5. Zero or negative seconds still wait for a later frame, through the frame test
    // in RunDue.
    const double now = scaled ? _clock.gameTime : _clock.realTime;
    _timeWaits.push_back({id, ++_sequence, _clock.frameCount, now + seconds, scaled});
}

bool RoutineScheduler::IsCurrent(const Wait& wait) const { return _ids.IsValid(wait.routine); }

void RoutineScheduler::Resume(const Wait& wait) {
    if (!IsCurrent(wait)) return;
    Record& record = _records[wait.routine.index];
    // A routine whose host is gone is ended without running another segment, as its code may use
    // the host.
    if (!Liveness::IsValid(record.hostHandle)) {
        Finish(wait.routine);
        return;
    }
    record.resuming = true;
    record.handle.resume();
    Record& after = _records[wait.routine.index];  // the vector may have grown during the segment
    after.resuming = false;
    // The final suspend keeps a completed frame alive, so done() can be read here and Finish can
    // destroy it. A Stop made during the segment takes effect here too.
    if (after.handle.done() || after.stopRequested) Finish(wait.routine);
}

void RoutineScheduler::RunDue() {
    // Absorbs rounding in the clocks: a wait due at 10.5 resumes at 10.4999995 instead of one
    // frame late.
    constexpr double kEpsilon = 1e-6;
    _dueScratch.clear();
    const int frame = _clock.frameCount;
    // Moves due waits to the scratch list, drops those of ended routines and closes up the rest in
    // place. This is complete before any routine resumes, so new waits can be appended to the
    // lists freely.
    auto takeDue = [&](std::vector<Wait>& waits, auto isDue) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < waits.size(); ++i) {
            const Wait& w = waits[i];
            if (!IsCurrent(w)) continue;
            if (isDue(w))
                _dueScratch.push_back(w);
            else
                waits[kept++] = w;
        }
        waits.resize(kept);
    };
    // A wait begun during this frame's updates has w.frame == frame and is left for the next one.
    takeDue(_frameWaits, [&](const Wait& w) { return w.frame < frame; });
    takeDue(_timeWaits, [&](const Wait& w) {
        const double now = w.scaled ? _clock.gameTime : _clock.realTime;
        return w.frame < frame && now + kEpsilon >= w.due;
    });
    // Frame and time waits were gathered list by list; the sequence merges them into the order
    // they began.
    std::sort(_dueScratch.begin(), _dueScratch.end(),
              [](const Wait& a, const Wait& b) { return a.sequence < b.sequence; });
    // Index loop: resuming may start routines that reserve more scratch.
    for (std::size_t i = 0; i < _dueScratch.size(); ++i) Resume(_dueScratch[i]);

    _dueCalls.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _timedCalls.size(); ++i) {
        TimedCall& call = _timedCalls[i];
        if (!Liveness::IsValid(call.host)) continue;
        if (call.frame < frame && _clock.gameTime + kEpsilon >= call.due)
            _dueCalls.push_back(call);
        else
            _timedCalls[kept++] = call;
    }
    _timedCalls.resize(kept);
    // Order of adding, not of due time: if a long frame passes both 1.9 and 2.0, a call due at 2.0
    // still runs first when it was added first.
    std::sort(_dueCalls.begin(), _dueCalls.end(),
              [](const TimedCall& a, const TimedCall& b) { return a.sequence < b.sequence; });
    // Checked again, since an earlier routine or action may have ended the host's life.
    for (std::size_t i = 0; i < _dueCalls.size(); ++i)
        if (Liveness::IsValid(_dueCalls[i].host)) _dueCalls[i].action();
}

void RoutineScheduler::RunEndOfFrame() {
    // Waits begun while these run belong to the next frame's end.
    _dueScratch.clear();
    // There is no frame test, as a wait begun during this frame is due at its end. Waits were
    // appended in sequence order, so no sort is needed.
    _dueScratch.swap(_endWaits);
    for (std::size_t i = 0; i < _dueScratch.size(); ++i) Resume(_dueScratch[i]);
    _dueScratch.clear();
}

void RoutineScheduler::AddTimedCall(Component& host, float seconds, Action action) {
    // Measured in game time, so the delay stretches and stops with scaled time. The frame number
    // keeps a zero delay from firing in the frame that added it.
    _timedCalls.push_back({host.GetHandle(), _clock.gameTime + seconds, ++_sequence, _clock.frameCount, action});
}

}  // namespace Engine
