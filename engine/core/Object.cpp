#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Event.h"

namespace Engine {

Handle Liveness::Acquire() {
    if (_generations.empty()) _generations.push_back(0);  // slot 0, never handed out
    if (!_freeSlots.empty()) {
        const uint32_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        return {slot, _generations[slot]};
    }
    _generations.push_back(1);
    return {static_cast<uint32_t>(_generations.size() - 1), 1};
}

void Liveness::Release(Handle handle) {
    if (!IsAlive(handle)) return;
    ++_generations[handle.slot];
    _freeSlots.push_back(handle.slot);
}

Object::~Object() {
    EndSubscriptions();
    Liveness::Release(_handle);
}

void Object::RecordSubscription(EventBase& event) {
    const Handle eventHandle = event.GetHandle();
    const bool known = std::any_of(_subscriptions.begin(), _subscriptions.end(),
                                   [&](const Subscription& s) { return s.eventHandle == eventHandle; });
    if (!known) _subscriptions.push_back({&event, eventHandle});
}

void Object::EndSubscriptions() {
    for (const Subscription& s : _subscriptions)
        if (Liveness::IsAlive(s.eventHandle)) s.event->RemoveSubscriber(_handle);
    _subscriptions.clear();
}

}  // namespace Engine
