#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace Engine {

/// An ordered list of handlers. Subscribing appends (twice runs twice); unsubscribing removes
/// the most recent entry for the same handler; a raise runs over a snapshot of the list, so
/// handlers may subscribe or unsubscribe during it and the change applies from the next raise.
template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    void Subscribe(const Handler& handler) { _handlers.push_back(handler); }
    template <class T, class M>
    void Subscribe(T* object, M method) {
        Subscribe(Handler::Bind(object, method));
    }
    void Unsubscribe(const Handler& handler) {
        auto it = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (it != _handlers.rend()) _handlers.erase(std::next(it).base());
    }
    template <class T, class M>
    void Unsubscribe(T* object, M method) {
        Unsubscribe(Handler::Bind(object, method));
    }

    /// Calls every handler of the list as it stands now, in order. Snapshots are kept in
    /// buffers reused across raises (one per nesting depth), so a raise allocates nothing once
    /// warm.
    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        static thread_local std::vector<std::vector<Handler>> snapshots;
        static thread_local std::size_t depth = 0;
        if (snapshots.size() <= depth) snapshots.resize(depth + 1);
        std::vector<Handler>& snapshot = snapshots[depth];
        snapshot.assign(_handlers.begin(), _handlers.end());
        ++depth;
        // Index-based: a nested raise at a deeper level may grow `snapshots`, moving the inner
        // vectors but never this one's elements.
        const std::size_t count = snapshot.size();
        for (std::size_t i = 0; i < count; ++i) snapshots[depth - 1][i](args...);
        --depth;
    }

    bool HasSubscribers() const { return !_handlers.empty(); }
    std::size_t SubscriberCount() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace Engine
