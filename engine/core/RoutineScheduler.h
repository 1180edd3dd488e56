#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;
struct Clock;

/// Runs the timed routines and timed calls of one runtime. Waits that fall due in the same frame
/// resume in the order the waits began.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    ~RoutineScheduler();

    RoutineId Start(Component& host, Routine routine);
    void Stop(RoutineId id);
    /// Whether the routine still runs (it has neither finished nor been stopped).
    bool IsValid(RoutineId id) const { return _ids.IsValid(id); }
    void StopAll(Component& host);
    void AddTimedCall(Component& host, float seconds, Action action);

    /// Resumes the frame and time waits that are due, then the due timed calls.
    void RunDue();
    /// Resumes the end-of-frame waits.
    void RunEndOfFrame();
    std::size_t RunningCount() const { return _ids.Count(); }

    // Called by the awaitables.
    void WaitFrame(RoutineId id);
    void WaitEndOfFrame(RoutineId id);
    void WaitSeconds(RoutineId id, float seconds, bool scaled);

private:
    struct Record {
        Coro::coroutine_handle<Routine::promise_type> handle;
        Component* host = nullptr;
        ObjectHandle hostHandle;
        bool resuming = false;
        bool stopRequested = false;
    };
    struct Wait {
        RoutineId routine;
        uint64_t sequence;
        int frame;     // the frame the wait began in: frame and time waits resume in a later one
        double due;    // game or real time
        bool scaled;
    };
    struct TimedCall {
        ObjectHandle host;
        double due;
        uint64_t sequence;
        int frame;
        Action action;
    };

    bool IsCurrent(const Wait& wait) const;
    void Resume(const Wait& wait);
    void Finish(RoutineId id);

    const Clock& _clock;
    HandleTable<Routine> _ids;
    std::vector<Record> _records{Record{}};  // by index of the routine's id; 0 is never used
    std::vector<Wait> _frameWaits, _timeWaits, _endWaits;
    std::vector<Wait> _dueScratch;
    std::vector<TimedCall> _timedCalls;
    std::vector<TimedCall> _dueCalls;
    uint64_t _sequence = 0;
};

}  // namespace Engine
