#pragma once
#include <algorithm>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace Engine {

/// What every event shares, whatever it carries: a liveness slot of its own, so that a subscriber
/// outliving it (an event of another component) knows not to reach back into it.
class EventBase {
public:
    EventBase() : _handle(Liveness::Acquire()) {}
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    ObjectHandle GetHandle() const { return _handle; }

protected:
    ~EventBase() { Liveness::Release(_handle); }
    /// A raise met a handler whose object is gone: a development build stops there (a release
    /// build skips the handler).
    static void ReportGoneSubscriber(std::string_view ownerName);

private:
    friend class Object;
    /// Removes every handler `owner` subscribed.
    virtual void RemoveSubscriber(ObjectHandle owner) = 0;

    ObjectHandle _handle;
};

/// An ordered list of handlers. Subscribing appends (twice runs twice); unsubscribing removes
/// the most recent entry for the same handler; a raise runs over a snapshot of the list, so
/// handlers may subscribe or unsubscribe during it and the change applies from the next raise.
///
/// A handler bound to a scene object or component (`Subscribe(this, &T::Method)`) belongs to it:
/// the subscription ends when that object is destroyed, with no unsubscribing by hand, and a raise
/// never calls an object that is gone.
template <class... Args>
class Event final : public EventBase {
public:
    using Handler = Delegate<Args...>;

    Event() = default;
    ~Event() = default;

    void Subscribe(const Handler& handler) { _entries.push_back({handler, {}, {}}); }
    /// A handler that belongs to `owner` (a lambda capturing it, say): it ends with `owner`.
    void Subscribe(Object& owner, const Handler& handler) { Add(handler, owner, typeid(owner).name()); }
    template <class T, class M>
    void Subscribe(T* object, M method) {
        if constexpr (std::is_base_of_v<Object, T>)
            Add(Handler::Bind(object, method), const_cast<std::remove_const_t<T>&>(*object), TypeName<T>());
        else
            Subscribe(Handler::Bind(object, method));
    }
    void Unsubscribe(const Handler& handler) {
        auto it = std::find_if(_entries.rbegin(), _entries.rend(),
                               [&](const Entry& e) { return e.handler == handler; });
        if (it != _entries.rend()) _entries.erase(std::next(it).base());
    }
    template <class T, class M>
    void Unsubscribe(T* object, M method) {
        Unsubscribe(Handler::Bind(object, method));
    }

    /// Calls every handler of the list as it stands now, in order. Snapshots are kept in
    /// buffers reused across raises (one per nesting depth), so a raise allocates nothing once
    /// warm.
    void Raise(Args... args) const {
        if (_entries.empty()) return;
        static thread_local std::vector<std::vector<Entry>> snapshots;
        static thread_local std::size_t depth = 0;
        if (snapshots.size() <= depth) snapshots.resize(depth + 1);
        std::vector<Entry>& snapshot = snapshots[depth];
        snapshot.assign(_entries.begin(), _entries.end());
        ++depth;
        // Index-based: a nested raise at a deeper level may grow `snapshots`, moving the inner
        // vectors but never this one's elements.
        const std::size_t count = snapshot.size();
        bool skipped = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = snapshots[depth - 1][i];
            if (!entry.owner.IsNull() && !Liveness::IsValid(entry.owner)) {
                ReportGoneSubscriber(entry.ownerName);
                skipped = true;
                continue;
            }
            entry.handler(args...);
        }
        --depth;
        if (skipped) std::erase_if(_entries, [](const Entry& e) { return !e.owner.IsNull() && !Liveness::IsValid(e.owner); });
    }

    bool HasSubscribers() const { return !_entries.empty(); }
    std::size_t SubscriberCount() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        Handler handler;
        ObjectHandle owner;          // null: a handler that belongs to no object
        std::string_view ownerName;  // what a skipped handler is called by (static storage)
    };

    template <class T>
    static std::string_view TypeName() {
        if constexpr (requires { T::StaticClassName(); })
            return T::StaticClassName();
        else
            return typeid(T).name();
    }
    void Add(const Handler& handler, Object& owner, std::string_view ownerName) {
        _entries.push_back({handler, owner.GetHandle(), ownerName});
        owner.RecordSubscription(*this);
    }
    void RemoveSubscriber(ObjectHandle owner) override {
        std::erase_if(_entries, [&](const Entry& e) { return e.owner == owner; });
    }

    // Mutable so that a raise can drop the handlers it found gone.
    mutable std::vector<Entry> _entries;
};

}  // namespace Engine
