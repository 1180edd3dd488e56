#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class EventBase;

/// A generation-checked id: a slot and the generation it was given in.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

/// Keeps, per slot, the generation of its current owner; a released slot bumps its generation,
/// so every handle to the released object tests as dead from then on.
class Liveness {
public:
    static Handle Acquire();
    static void Release(Handle handle);
    /// Inline: every checked reference asks it, most of them every frame.
    static bool IsAlive(Handle handle) {
        return handle.slot != 0 && handle.slot < _generations.size() && _generations[handle.slot] == handle.generation;
    }

private:
    // The generation of each slot's current owner. Slot 0 is never handed out: a default handle
    // is dead.
    static inline std::vector<uint32_t> _generations;
    static inline std::vector<uint32_t> _freeSlots;
};

/// Base of everything a scene holds (scene objects and components): it owns its liveness slot.
class Object {
public:
    Object() : _handle(Liveness::Acquire()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle GetHandle() const { return _handle; }
    /// The object's name (a component answers with its scene object's name).
    virtual const std::string& GetName() const = 0;

    /// Ends every subscription this object made (`event.Subscribe(this, ...)`): its handlers
    /// leave every event that still lives. The runtime calls it just before a component's
    /// destroy hook; the destructor calls it again for objects that never reached one.
    void EndSubscriptions();

private:
    template <class... Args>
    friend class Event;
    /// Remembers an event this object subscribed to, once per event.
    void RecordSubscription(EventBase& event);

    struct Subscription {
        EventBase* event;
        Handle eventHandle;  // the event may go first (a member of another component)
    };
    Handle _handle;
    std::vector<Subscription> _subscriptions;
};

/// A checked reference: tests as absent once its target is destroyed, although it still holds it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _handle = static_cast<const Object*>(target)->GetHandle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target while it lives, else nullptr.
    T* Get() const { return Liveness::IsAlive(_handle) ? _target : nullptr; }
    /// The pointer last assigned, alive or not (for identity only; never dereference it).
    T* Raw() const { return _target; }
    bool IsAlive() const { return Liveness::IsAlive(_handle); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    T* _target = nullptr;
    Handle _handle;
};

}  // namespace Engine
