#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {

class RoutineScheduler;

/// Moments of a frame at which servers run (see Runtime::Step for the whole order).
enum class FramePhase { Input, Physics, Navigation, Tweens, Render, Commit, Count };

/// A server that runs at one or more moments of the frame.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunPhase(FramePhase phase) = 0;
};

struct RuntimeSettings {
    uint32_t seed = 1;
    /// No window and nobody at the screen: platform screens continue by themselves.
    bool headless = false;
};

/// The engine: scenes, objects' lifecycles, the clock, routines and the frame loop. One runtime
/// is current at a time; game code reaches it through the static helpers (Time, Random, ...).
class Runtime {
public:
    /// Fills a new scene of the given build index with its (not yet woken) objects.
    using SceneSource = std::function<void(int buildIndex, Scene& scene)>;

    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();
    bool IsHeadless() const { return _headless; }

    // Scenes -----------------------------------------------------------------------------
    void SetSceneSource(SceneSource source) { _sceneSource = std::move(source); }
    /// Asks for a load; it completes at the start of the next frame.
    void LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    /// The last scene loaded in single mode.
    Scene* GetActiveScene() const { return _activeScene; }
    const std::vector<std::unique_ptr<Scene>>& GetLoadedScenes() const { return _scenes; }
    /// Calls `f` on every root object of the loaded scenes, then of the surviving objects.
    template <class F>
    void ForEachRoot(F&& f) const {
        for (const auto& scene : _scenes)
            for (const auto& root : scene->GetRoots()) f(*root);
        for (const auto& root : _persistentScene->GetRoots()) f(*root);
    }
    /// Build indices in the order their loads completed.
    const std::vector<int>& GetScenesOpened() const { return _scenesOpened; }
    /// Moves a root object to the scene that survives loads.
    void DontDestroyOnLoad(SceneObject& object);
    /// Makes a scene at once, fills it with `build`, wakes it (for tests and tools).
    Scene& CreateSceneNow(int buildIndex, const std::function<void(Scene&)>& build);

    // Objects ----------------------------------------------------------------------------
    /// A new, active, empty object at the root of the active scene (or under `parent`).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Clones `original` with every designer field, remapping references inside it. The clone
    /// goes under `parent` or to the root of the active scene, and wakes at once if active.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T& componentOfOriginal, Transform* parent = nullptr) {
        const SceneObject& original = componentOfOriginal.GetSceneObject();
        SceneObject* clone = Instantiate(original, parent);
        return static_cast<T*>(CorrespondingComponent(original, *clone, componentOfOriginal));
    }
    /// Destroys at the end of the frame (disable and destroy hooks, children included).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Frame ------------------------------------------------------------------------------
    /// Runs one frame of `realSeconds` of real time.
    void Step(double realSeconds);
    Clock& GetClock() { return _clock; }
    RoutineScheduler& GetRoutines() { return *_routines; }
    void AddSystem(FramePhase phase, FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Servers ----------------------------------------------------------------------------
    template <class S>
    void SetServer(S* server) {
        const std::size_t slot = ServerSlot<S>();
        if (slot >= _servers.size()) _servers.resize(slot + 1, nullptr);
        _servers[slot] = server;
    }
    /// A lookup by a small number per server class, not a hash: servers are asked for every frame.
    template <class S>
    S* GetServer() const {
        const std::size_t slot = ServerSlot<S>();
        return slot < _servers.size() ? static_cast<S*>(_servers[slot]) : nullptr;
    }

    // Used by SceneObject and Component ----------------------------------------------------
    void OnAttached(Component& component);
    void RefreshActivation(SceneObject& root);
    void RefreshComponent(Component& component);

private:
    struct PendingLoad {
        int buildIndex;
        LoadMode mode;
    };
    struct PendingDestroy {
        Object* object;
        ObjectHandle handle;
    };
    struct PendingStart {
        Component* component;
        ObjectHandle handle;
        int order;
    };

    void FinishPendingLoads();
    void UnloadScene(Scene& scene);
    void WakeScene(Scene& scene);
    void PlaceNewObject(std::unique_ptr<SceneObject> object, Transform* parent);
    void ApplyTransitions(SceneObject* const* roots, std::size_t count);
    void EnterRunning(Component& component);
    void LeaveRunning(Component& component);
    // The running components that override one per-frame hook, by execution order then by the
    // time they joined. Components that join while the list is walked wait in `adds` until the
    // walk ends; those that leave leave a gap, closed after the walk.
    struct UpdateList {
        explicit UpdateList(int32_t Component::*indexMember) : slot(indexMember) {}

        int32_t Component::*slot;  // the component's index in `items`, or -1
        std::vector<Component*> items;
        std::vector<Component*> adds;
        bool walking = false;
        bool hasGaps = false;

        void Insert(Component& component);
        void Remove(Component& component);
        void Compact();
        void FinishWalk();
    };

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void RunDisableAndDestroyHooks(SceneObject& object);
    void FlushDestroys();
    void RunPhase(FramePhase phase);
    Component* CorrespondingComponent(const SceneObject& original, SceneObject& clone,
                                      const Component& component) const;

    SceneSource _sceneSource;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistentScene;
    Scene* _activeScene = nullptr;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<int> _scenesOpened;

    Clock _clock;
    /// The slot of server class S in _servers, numbered in the order classes are first asked for.
    template <class S>
    static std::size_t ServerSlot() {
        static const std::size_t slot = NextServerSlot();
        return slot;
    }
    static std::size_t NextServerSlot();

    std::unique_ptr<RoutineScheduler> _routines;
    UpdateList _updates{&Component::_updateIndex};
    UpdateList _lateUpdates{&Component::_lateUpdateIndex};
    std::vector<PendingStart> _pendingStarts;
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<std::vector<Component*>> _transitionScratch;  // one per nesting depth
    std::size_t _transitionDepth = 0;
    std::vector<SceneObject*> _rootScratch;
    std::array<std::vector<FrameSystem*>, static_cast<size_t>(FramePhase::Count)> _systems;
    std::vector<void*> _servers;  // by ServerSlot
    Runtime* _previous = nullptr;
    bool _headless = false;
};

}  // namespace Engine
