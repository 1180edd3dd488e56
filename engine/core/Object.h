#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

class EventBase;

class Object;

/// Names a scene object, a component, or what such objects reach into and may outlive (an event,
/// the tween manager): everything that can be destroyed while others still hold it.
using ObjectHandle = Handle<Object>;

/// The one table of object handles: an object takes a handle when it is made and ends it when it
/// goes, so every copy of the handle answers invalid from then on.
class Liveness {
public:
    static ObjectHandle Acquire() { return _table.Acquire(); }
    static void Release(ObjectHandle handle) { _table.Release(handle); }
    /// Inline: every checked reference asks it, most of them every frame.
    static bool IsValid(ObjectHandle handle) { return _table.IsValid(handle); }

private:
#if defined(__cpp_lib_constexpr_vector)
    static inline constinit HandleTable<Object> _table;
#else
    // A standard library without a constexpr std::vector (the WebAssembly toolchain's) cannot
    // build the table at compile time. As an inline variable defined in this header, it is still
    // made before any static object of a file that includes it, as the language orders them.
    static inline HandleTable<Object> _table;
#endif
};

/// Base of everything a scene holds (scene objects and components): it owns its liveness slot.
class Object {
public:
    Object() : _handle(Liveness::Acquire()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle GetHandle() const { return _handle; }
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
        ObjectHandle eventHandle;  // the event may go first (a member of another component)
    };
    ObjectHandle _handle;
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
    T* Get() const { return Liveness::IsValid(_handle) ? _target : nullptr; }
    /// The pointer last assigned, alive or not (for identity only; never dereference it).
    T* Raw() const { return _target; }
    bool IsAlive() const { return Liveness::IsValid(_handle); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    T* _target = nullptr;
    ObjectHandle _handle;
};

}  // namespace Engine
