#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

namespace {
struct Slots {
    std::vector<uint32_t> generations{0};  // slot 0 is never handed out: a default handle is dead
    std::vector<uint32_t> freeSlots;
};
Slots& GetSlots() {
    static Slots slots;
    return slots;
}
}  // namespace

Handle Liveness::Acquire() {
    Slots& s = GetSlots();
    if (!s.freeSlots.empty()) {
        uint32_t slot = s.freeSlots.back();
        s.freeSlots.pop_back();
        return {slot, s.generations[slot]};
    }
    s.generations.push_back(1);
    return {static_cast<uint32_t>(s.generations.size() - 1), 1};
}

void Liveness::Release(Handle handle) {
    Slots& s = GetSlots();
    if (!IsAlive(handle)) return;
    ++s.generations[handle.slot];
    s.freeSlots.push_back(handle.slot);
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

bool Liveness::IsAlive(Handle handle) {
    const Slots& s = GetSlots();
    return handle.slot != 0 && handle.slot < s.generations.size() &&
           s.generations[handle.slot] == handle.generation;
}

}  // namespace Engine
