/*
 * Ties an object's end to the end of its event subscriptions, using handles to tell which events
 * still exist.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Event.h"

namespace Engine {

Object::~Object() {
    EndSubscriptions();
    Liveness::Release(_handle);
}

void Object::RecordSubscription(EventBase& event) {
    const ObjectHandle eventHandle = event.GetHandle();
    // Compared by handle because a new event can occupy a destroyed one's address.
    const bool known = std::any_of(_subscriptions.begin(), _subscriptions.end(),
                                   [&](const Subscription& s) { return s.eventHandle == eventHandle; });
    if (!known) _subscriptions.push_back({&event, eventHandle});
}

void Object::EndSubscriptions() {
    // The event pointer may dangle, so its handle is checked before it is followed.
    for (const Subscription& s : _subscriptions)
        if (Liveness::IsValid(s.eventHandle)) s.event->RemoveSubscriber(_handle);
    _subscriptions.clear();
}

}  // namespace Engine
