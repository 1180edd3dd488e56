/*
 * Passes a component's enable switch, routines and timed calls on to the current Runtime and its
 * scheduler, both of which work from the component handed to them.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Otherwise only the flag changes, and nothing is refreshed here.
    if (_owner && _owner->IsLive() && Runtime::HasCurrent()) Runtime::Current().RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    return Runtime::Current().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Runtime::Current().GetRoutines().Stop(id); }

void Component::StopAllRoutines() {
    // A component hosting no routines never reaches for the runtime.
    if (!_routines.empty()) Runtime::Current().GetRoutines().StopAll(*this);
}

void Component::InvokeAfter(float seconds, Action action) {
    Runtime::Current().GetRoutines().AddTimedCall(*this, seconds, action);
}

}  // namespace Engine
