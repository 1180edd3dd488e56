#pragma once
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Collider;
class FieldVisitor;

/// The per-frame hooks a component class overrides: the runtime walks only the components that
/// have work in each pass.
enum FrameHooks : uint8_t { kNoFrameHooks = 0, kUpdateHook = 1, kLateUpdateHook = 2, kAllFrameHooks = 3 };

/// Gives a component class its name and tells the runtime, at compile time, which of Update and
/// LateUpdate it overrides; put it first in the class body.
#define RH_COMPONENT(Name)                                                                    \
public:                                                                                       \
    static constexpr std::string_view StaticClassName() { return #Name; }                     \
    std::string_view GetClassName() const override { return #Name; }                          \
    using RhComponentClass [[maybe_unused]] = Name;                                           \
    static ::Engine::ClassId StaticClassId() {                                                \
        static constexpr char id = 0;                                                         \
        return &id;                                                                           \
    }                                                                                         \
    ::Engine::ClassId GetClassId() const override { return StaticClassId(); }                 \
    ::Engine::FrameHooks GetFrameHooks() const override {                                     \
        /* A hook still named as Component's is not overridden; one that cannot be named   */ \
        /* here (an ancestor made it private) is, so it counts as overridden.              */ \
        constexpr auto hooks = [](auto tag) {                                                 \
            using RhSelf = typename decltype(tag)::type;                                      \
            const bool update = !requires {                                                   \
                { &RhSelf::Update } -> std::same_as<void (::Engine::Component::*)()>;         \
            };                                                                                \
            const bool late = !requires {                                                     \
                { &RhSelf::LateUpdate } -> std::same_as<void (::Engine::Component::*)()>;     \
            };                                                                                \
            return ::Engine::FrameHooks((update ? ::Engine::kUpdateHook : 0) |                \
                                        (late ? ::Engine::kLateUpdateHook : 0));              \
        }(std::type_identity<Name>{});                                                        \
        return hooks;                                                                         \
    }                                                                                         \
                                                                                              \
private:

/// Behaviour attached to a scene object. The engine calls the hooks in this order:
/// Awake (once) → OnEnable → Start (once, before the first Update) → Update / LateUpdate every
/// frame → OnDisable → OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view GetClassName() const = 0;
    /// The exact class, for classes that declare RH_COMPONENT; null for others.
    virtual ClassId GetClassId() const { return nullptr; }
    /// Which of Update and LateUpdate this class overrides (RH_COMPONENT answers exactly; a class
    /// without it is walked in both passes).
    virtual FrameHooks GetFrameHooks() const { return kAllFrameHooks; }
    const std::string& GetName() const override { return _owner->GetName(); }

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const { return _owner->GetTransform(); }
    template <class T>
    T* GetComponent() const {
        return _owner->GetComponent<T>();
    }

    /// The component's own switch; it runs when enabled and its object is active in the hierarchy.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _running; }

    /// Declares the designer fields; derived classes call their base first.
    virtual void VisitFields(FieldVisitor&) {}

    /// Starts a timed routine hosted by this component. Its first segment runs now; it stops
    /// when the host object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    /// Makes room for `count` routines hosted at once, so starting them in play allocates nothing.
    void ReserveRoutines(std::size_t count) { _routines.reserve(count); }
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// Calls `action` after `seconds` of scaled time; cancelled only by destroying this component.
    void InvokeAfter(float seconds, Action action);

    /// Per-class execution order, from the component registry (lower runs first).
    int GetExecutionOrder() const { return _executionOrder; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    /// A trigger contact began between one of this object's colliders and `other`.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class RoutineScheduler;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _running = false;  // enabled and active: on-enable ran, on-disable has not
    bool _started = false;
    bool _startQueued = false;
    int _executionOrder = 0;
    uint64_t _sequence = 0;  // creation order: position in the scene file
    FrameHooks _frameHooks = kAllFrameHooks;
    int32_t _updateIndex = -1;        // slot in the runtime's update list
    int32_t _lateUpdateIndex = -1;    // slot in the runtime's late-update list
    std::vector<RoutineId> _routines;  // the routines hosted here
};

}  // namespace Engine
