/*
 * Drives the life of scenes, objects and components, and runs the frame that calls them. An object
 * that joins a live hierarchy goes through ApplyTransitions, which wakes and enables its
 * components; enabling puts them in the update lists and queues their Start for the next
 * RunStarts. Destroy only queues, and FlushDestroys runs the closing hooks and frees the objects
 * near the end of Step. Hooks may call back into the runtime at nearly any point, so the loops
 * here copy entries, walk by index or put off changes, and test state again after each hook.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Clone.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

namespace {
Runtime* g_current = nullptr;

bool ByOrder(const Component* a, const Component* b) {
    return a->GetExecutionOrder() < b->GetExecutionOrder();
}

// Stable and in place: batches arrive almost always already in order, so this costs a pass, and
// unlike std::stable_sort it never asks for a buffer (pool takes and returns run it every frame).
template <class T, class Key>
void InsertionSortBy(T* items, std::size_t count, Key key) {
    // The strict comparison never moves an item past an equal one: orders 0, 5, 0 become 0, 0, 5
    // with the two zeros in their first order.
    for (std::size_t i = 1; i < count; ++i) {
        T item = items[i];
        std::size_t j = i;
        for (; j > 0 && key(item) < key(items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}
}  // namespace

std::size_t Runtime::NextServerSlot() {
    // One counter for the whole process, so a slot number means the same in each runtime and is
    // not handed out twice.
    static std::size_t next = 0;
    return next++;
}

Runtime::Runtime(RuntimeSettings settings) : _routines(std::make_unique<RoutineScheduler>(_clock)) {
    // Runtimes nest like a stack: the newest is current and remembers the one before it. They must
    // be destroyed newest first, since the destructor makes the remembered one current again.
    // Seeding restarts the generator that an outer runtime shares.
    _previous = g_current;
    g_current = this;
    Clock::s_current = &_clock;
    _headless = settings.headless;
    Random::Seed(settings.seed);
    _persistentScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
}

Runtime::~Runtime() {
    // Scenes go newest first and the persistent one last. The scheduler and the current pointer
    // outlive them all, because the closing hooks stop routines and may ask for
    // Runtime::Current().
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) UnloadScene(**it);
    _scenes.clear();
    UnloadScene(*_persistentScene);
    _persistentScene.reset();
    _routines.reset();
    g_current = _previous;
    Clock::s_current = _previous ? &_previous->_clock : nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        std::fputs("railhold: no engine runtime exists\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

// ---- scenes ------------------------------------------------------------------------------------

void Runtime::LoadScene(int buildIndex, LoadMode mode) { _pendingLoads.push_back({buildIndex, mode}); }

void Runtime::FinishPendingLoads() {
    if (_pendingLoads.empty()) return;
    // Loads asked for while these complete belong to the next frame.
    std::vector<PendingLoad> loads;
    loads.swap(_pendingLoads);
    for (const PendingLoad& load : loads) {
        // Single replaces the open scenes, but the persistent scene is not in _scenes and so
        // survives. An additive load becomes active only when no scene is.
        if (load.mode == LoadMode::Single) {
            for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) UnloadScene(**it);
            _scenes.clear();
            _activeScene = nullptr;
        }
        auto scene = std::make_unique<Scene>(load.buildIndex, std::to_string(load.buildIndex));
        // The scene is filled while nothing in it is live, so no hook runs until WakeScene, when
        // the whole scene is in place and registered.
        if (_sceneSource) _sceneSource(load.buildIndex, *scene);
        Scene* raw = scene.get();
        _scenes.push_back(std::move(scene));
        if (load.mode == LoadMode::Single || !_activeScene) _activeScene = raw;
        _scenesOpened.push_back(load.buildIndex);
        WakeScene(*raw);
    }
}

// Builds and wakes a scene inside the call, keeping the others open but taking over as the active
// one. The switch comes after `build`: a parentless CreateObject made in there still lands in the
// scene that was active before.
Scene& Runtime::CreateSceneNow(int buildIndex, const std::function<void(Scene&)>& build) {
    auto scene = std::make_unique<Scene>(buildIndex, std::to_string(buildIndex));
    build(*scene);
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    _activeScene = raw;
    _scenesOpened.push_back(buildIndex);
    WakeScene(*raw);
    return *raw;
}

void Runtime::WakeScene(Scene& scene) {
    // A snapshot, because Awake hooks may add roots to the scene while the batch runs; those are
    // woken by PlaceNewObject. All roots are made live first and go in as one batch, so execution
    // order holds across the whole scene.
    std::vector<SceneObject*> roots;
    roots.reserve(scene.GetRoots().size());
    for (const auto& root : scene.GetRoots()) {
        root->SetLiveInHierarchy(true);
        roots.push_back(root.get());
    }
    ApplyTransitions(roots.data(), roots.size());
}

// Root by root from the back until none is left: a root that a hook adds to this scene while it
// unloads gets its hooks run and goes with it too.
void Runtime::UnloadScene(Scene& scene) {
    while (!scene.GetRoots().empty()) {
        SceneObject& root = *scene.GetRoots().back();
        // The hooks run while the root still hangs in its scene; only then is it released and
        // freed.
        RunDisableAndDestroyHooks(root);
        scene.ReleaseRoot(root);
    }
    if (_activeScene == &scene) _activeScene = nullptr;
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
    // Scenes own only roots, so a child must leave its parent before it can change scenes. The
    // move passes ownership across without running disable or destroy hooks.
    if (object.GetParent()) object.GetTransform().SetParent(nullptr);
    Scene* scene = object.GetScene();
    if (!scene || scene == _persistentScene.get()) return;
    _persistentScene->AdoptRoot(scene->ReleaseRoot(object));
}

// ---- objects -----------------------------------------------------------------------------------

void Runtime::PlaceNewObject(std::unique_ptr<SceneObject> object, Transform* parent) {
    SceneObject& raw = *object;
    bool live;
    if (parent) {
        SceneObject& p = parent->GetSceneObject();
        p.AdoptChild(std::move(object));
        live = p.IsLive();
    } else {
        Scene* scene = _activeScene ? _activeScene : _persistentScene.get();
        scene->AdoptRoot(std::move(object));
        live = true;
    }
    // Under a parent that is not live yet, such as one in a scene still being built, the object
    // sleeps until its tree is woken.
    if (!live) return;
    raw.SetLiveInHierarchy(true);
    RefreshActivation(raw);
}

SceneObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    PlaceNewObject(std::move(object), parent);
    return raw;
}

// Awake and OnEnable of a live clone have run by the time this returns, while Start waits for the
// next RunStarts. Under a parent the clone's local pose is left as copied.
SceneObject* Runtime::Instantiate(const SceneObject& original, Transform* parent) {
    std::unique_ptr<SceneObject> clone = CloneHierarchy(original);
    SceneObject* raw = clone.get();
    if (!parent) {
        // At the root the clone keeps the original's world pose.
        raw->GetTransform().SetLocalPosition(original.GetTransform().GetPosition());
        raw->GetTransform().SetLocalRotation(original.GetTransform().GetRotation());
        raw->GetTransform().SetLocalScale(original.GetTransform().GetLossyScale());
    }
    PlaceNewObject(std::move(clone), parent);
    return raw;
}

Component* Runtime::CorrespondingComponent(const SceneObject& original, SceneObject& clone,
                                           const Component& component) const {
    // Records sibling indices from the component's object up to `original`, then replays them
    // backwards from the clone: a path gathered as 0, 2 means child 2, then its child 0. The
    // component must sit in the original's tree, and the clone must still have the same shape and
    // component order.
    std::vector<int> childPath;
    for (const SceneObject* o = &component.GetSceneObject(); o != &original; o = o->GetParent())
        childPath.push_back(o->GetTransform().GetSiblingIndex());
    SceneObject* target = &clone;
    for (auto it = childPath.rbegin(); it != childPath.rend(); ++it)
        target = target->GetChildren()[*it].get();
    const auto& originals = component.GetSceneObject().GetAllComponents();
    for (std::size_t i = 0; i < originals.size(); ++i)
        if (originals[i].get() == &component) return target->GetAllComponents()[i].get();
    return nullptr;
}

void Runtime::Destroy(SceneObject& object) {
    if (object._destroyPending) return;
    // Besides dropping repeated requests, the mark keeps the activation code from waking or
    // enabling components on this object until it is freed.
    object._destroyPending = true;
    _pendingDestroys.push_back({&object, object.GetHandle()});
}

void Runtime::Destroy(Component& component) {
    // Components have no pending mark; a repeated request is caught in FlushDestroys, where the
    // handle is no longer valid.
    _pendingDestroys.push_back({&component, component.GetHandle()});
}

void Runtime::FlushDestroys() {
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
        // Copied, because a destroy hook may queue more and move the vector. Those extra entries
        // are handled by this same loop.
        const PendingDestroy pending = _pendingDestroys[i];
        // Also covers a child queued on its own after its parent: it went with the parent's tree.
        if (!Liveness::IsValid(pending.handle)) continue;
        if (auto* object = dynamic_cast<SceneObject*>(pending.object))
            DestroyNow(*object);
        else
            DestroyNow(*static_cast<Component*>(pending.object));
    }
    _pendingDestroys.clear();
}

void Runtime::RunDisableAndDestroyHooks(SceneObject& object) {
    // Marked first, the whole tree: a hook that switches something on in it must not wake or
    // enable it (it would sit in the update list after the tree is freed).
    std::vector<Component*> all;
    object.ForEachInHierarchy([&](SceneObject& each) {
        each._destroyPending = true;
        for (const auto& c : each.GetAllComponents()) all.push_back(c.get());
    });
    // The whole tree is disabled before the first OnDestroy, so no destroy hook meets a component
    // that is still running. The flag is read at each turn, since an OnDisable may have switched
    // off a later component.
    for (Component* c : all)
        if (c->_running) LeaveRunning(*c);
    for (Component* c : all) {
        c->StopAllRoutines();
        c->EndSubscriptions();
        // A component that never woke gets no OnDestroy, and clearing the flag first keeps the
        // hook from running twice.
        if (c->_awoken) {
            c->_awoken = false;
            c->OnDestroy();
        }
    }
    object.SetLiveInHierarchy(false);
}

void Runtime::DestroyNow(SceneObject& object) {
    RunDisableAndDestroyHooks(object);
    if (SceneObject* parent = object.GetParent())
        parent->ReleaseChild(object);
    else if (Scene* scene = object.GetScene())
        scene->ReleaseRoot(object);
}

void Runtime::DestroyNow(Component& component) {
    if (component._running) LeaveRunning(component);
    component.StopAllRoutines();
    component.EndSubscriptions();
    if (component._awoken) {
        component._awoken = false;
        component.OnDestroy();
    }
    component.GetSceneObject().ReleaseComponent(component);
}

// ---- activation --------------------------------------------------------------------------------

void Runtime::RefreshActivation(SceneObject& root) {
    SceneObject* roots[] = {&root};
    ApplyTransitions(roots, 1);
}

// Brings one component in line with its enabled flag and its object's state. A disabled component
// on an active object is still woken; only OnEnable waits for the flag. Disabling leaves its
// routines running, whereas ApplyTransitions stops them when the object is inactive.
void Runtime::RefreshComponent(Component& component) {
    SceneObject& owner = component.GetSceneObject();
    const bool active = owner.IsLive() && owner.IsActiveInHierarchy();
    const bool shouldRun = active && component._enabled;
    if (component._running && !shouldRun) {
        LeaveRunning(component);
        return;
    }
    if (!active || owner._destroyPending) return;
    if (!component._awoken) {
        component._awoken = true;
        component.Awake();
    }
    // Read afresh, because Awake may have disabled the component or deactivated its object.
    if (!component._running && component._enabled && owner.IsLive() && owner.IsActiveInHierarchy())
        EnterRunning(component);
}

// Brings whole trees in line with their active state: first everything that must stop, in
// hierarchy order, then everything that may start, by execution order. Each component gets Awake
// and OnEnable together before the next one's turn.
void Runtime::ApplyTransitions(SceneObject* const* roots, std::size_t count) {
    if (_transitionScratch.size() <= _transitionDepth) _transitionScratch.resize(_transitionDepth + 1);
    // Each nesting level has its own vector, so a hook that activates another tree cannot
    // overwrite this batch, and the capacity is kept for later calls.
    std::vector<Component*>& batch = _transitionScratch[_transitionDepth++];
    batch.clear();
    for (std::size_t i = 0; i < count; ++i)
        roots[i]->ForEachInHierarchy([&](SceneObject& each) {
            for (const auto& c : each.GetAllComponents()) batch.push_back(c.get());
        });
    // Copy out of the pooled vector: hooks below may nest and resize the scratch list.
    const std::size_t size = batch.size();
    // If the scratch list grows, `batch` may dangle, but a moved vector keeps its buffer and
    // `items` stays good. Destroy only queues, so the components outlive hooks that ask for it.
    Component** items = batch.data();

    for (std::size_t i = 0; i < size; ++i) {
        Component& c = *items[i];
        SceneObject& owner = c.GetSceneObject();
        const bool active = owner.IsLive() && owner.IsActiveInHierarchy();
        if (c._running && !(active && c._enabled)) LeaveRunning(c);
        if (!active) c.StopAllRoutines();
    }
    // Components sort by execution order; sequence (creation order, the scene file's order)
    // breaks ties because the collection walks the hierarchy in file order.
    InsertionSortBy(items, size, [](const Component* c) { return c->GetExecutionOrder(); });
    for (std::size_t i = 0; i < size; ++i) {
        Component& c = *items[i];
        SceneObject& owner = c.GetSceneObject();
        // Earlier hooks in this batch may have deactivated or destroyed this object, so its state
        // is read at its turn rather than when it was collected.
        if (!owner.IsLive() || !owner.IsActiveInHierarchy() || owner._destroyPending) continue;
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        if (!c._running && c._enabled && owner.IsLive() && owner.IsActiveInHierarchy() &&
            !owner._destroyPending)
            EnterRunning(c);
    }
    --_transitionDepth;
}

void Runtime::EnterRunning(Component& c) {
    // All bookkeeping comes before OnEnable: a hook that disables its own component then goes
    // through LeaveRunning with the lists and flags already consistent.
    c._running = true;
    if (c._frameHooks & kUpdateHook) _updates.Insert(c);
    if (c._frameHooks & kLateUpdateHook) _lateUpdates.Insert(c);
    // Toggling a component before its first Start must not queue it twice. Once started, it is
    // never queued again.
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _pendingStarts.push_back({&c, c.GetHandle(), c.GetExecutionOrder()});
    }
    c.OnEnable();
}

void Runtime::LeaveRunning(Component& c) {
    // A queued Start is left in place, and RunStarts skips it while the component is not running.
    // Removing from a list the component is not in does nothing.
    c._running = false;
    _updates.Remove(c);
    _lateUpdates.Remove(c);
    c.OnDisable();
}

void Runtime::UpdateList::Insert(Component& c) {
    // The slot is the component's index in this list, negative when absent; each list uses its own
    // member for it.
    if (c.*slot >= 0) return;
    // RunUpdates and RunLateUpdates hold a raw pointer to the items, so nothing may be inserted
    // until the walk ends.
    if (walking) {
        adds.push_back(&c);
        return;
    }
    // Finds the last item that is not a gap. When its order is no higher, the new component can
    // simply go at the end, behind those of equal order.
    const Component* last = nullptr;
    for (auto it = items.rbegin(); it != items.rend() && !last; ++it) last = *it;
    if (!last || last->GetExecutionOrder() <= c.GetExecutionOrder()) {
        c.*slot = static_cast<int32_t>(items.size());
        items.push_back(&c);
        return;
    }
    // The binary search reads each item's order, so the gaps must go first. With orders 0, 5, 10,
    // a new 5 lands at index 2, and the slots from there on are renumbered.
    Compact();
    auto at = std::upper_bound(items.begin(), items.end(), &c, ByOrder);
    at = items.insert(at, &c);
    for (auto it = at; it != items.end(); ++it) (*it)->*slot = static_cast<int32_t>(it - items.begin());
}

void Runtime::UpdateList::Remove(Component& c) {
    if (c.*slot < 0) return;
    // Leaves a gap instead of erasing, so indices and the walk's pointer stay good; the walk skips
    // the gap.
    items[c.*slot] = nullptr;
    c.*slot = -1;
    hasGaps = true;
}

void Runtime::UpdateList::Compact() {
    if (!hasGaps) return;
    std::size_t kept = 0;
    for (Component* c : items)
        if (c) {
            c->*slot = static_cast<int32_t>(kept);
            items[kept++] = c;
        }
    items.resize(kept);
    hasGaps = false;
}

void Runtime::UpdateList::FinishWalk() {
    walking = false;
    // Gaps closed first: the order comes out the same, and each add finds the last item at once.
    Compact();
    for (std::size_t i = 0; i < adds.size(); ++i) {
        Component* c = adds[i];
        // A component added during the walk may have been disabled again, or toggled and added
        // twice. The first is dropped here, and the slot test drops the second.
        if (c->_running && c->*slot < 0) Insert(*c);
    }
    adds.clear();
}

void Runtime::RunStarts() {
    if (_pendingStarts.empty()) return;
    // The order was read when the start was queued: a component may die before its start.
    InsertionSortBy(_pendingStarts.data(), _pendingStarts.size(),
                    [](const PendingStart& p) { return p.order; });
    // Starts queued by a Start hook are appended and run in this same loop, after the sorted ones
    // and in the order they were queued.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        const PendingStart pending = _pendingStarts[i];
        if (!Liveness::IsValid(pending.handle)) continue;
        Component& c = *pending.component;
        c._startQueued = false;
        // A component disabled before its turn loses this Start, but with _startQueued cleared its
        // next enabling queues a new one.
        if (!c._running || c._started) continue;
        c._started = true;
        c.Start();
    }
    _pendingStarts.clear();
}

// The two passes are written out rather than shared through a flag or a member pointer: the
// hook's call is the whole per-component cost, and a direct virtual call is the cheapest.
void Runtime::RunUpdates() {
    _updates.walking = true;
    // Pointer and count can be read once, because during the walk additions are put aside and
    // removals only blank an entry.
    Component* const* items = _updates.items.data();
    const std::size_t count = _updates.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        // A component enabled after this frame's RunStarts is skipped until its Start has run, so
        // Start comes before the first Update.
        if (c && c->_started) c->Update();
    }
    _updates.FinishWalk();
}

void Runtime::RunLateUpdates() {
    _lateUpdates.walking = true;
    Component* const* items = _lateUpdates.items.data();
    const std::size_t count = _lateUpdates.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (c && c->_started) c->LateUpdate();
    }
    _lateUpdates.FinishWalk();
}

// ---- frame -------------------------------------------------------------------------------------

void Runtime::AddSystem(FramePhase phase, FrameSystem* system) {
    _systems[static_cast<std::size_t>(phase)].push_back(system);
}

void Runtime::RemoveSystem(FrameSystem* system) {
    for (auto& list : _systems) std::erase(list, system);
}

void Runtime::RunPhase(FramePhase phase) {
    auto& list = _systems[static_cast<std::size_t>(phase)];
    // The size is read each time, so a system added to this phase while it runs still gets its
    // turn.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->RunPhase(phase);
}

// One frame, in the order docs/ARCHITECTURE.md ("One frame") describes.
void Runtime::Step(double realSeconds) {
    _clock.BeginFrame(realSeconds);
    // Loads come before RunStarts, so components woken by a new scene get Start and their first
    // Update in this same frame.
    FinishPendingLoads();
    RunPhase(FramePhase::Input);
    RunStarts();
    // Scaled only now: the game scene freezes time on start, and its first frame must not move.
    _clock.ScaleFrame();
    RunUpdates();
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::Navigation);
    _routines->RunDue();
    RunPhase(FramePhase::Tweens);
    RunLateUpdates();
    RunPhase(FramePhase::Render);
    _routines->RunEndOfFrame();
    // Destruction waits until updates, routines and rendering are done, so an object queued by any
    // of them stays usable until here. The Commit phase sees the world without it.
    FlushDestroys();
    RunPhase(FramePhase::Commit);
}

}  // namespace Engine
