#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Component;
class Scene;
class Runtime;

/// One address per component class that declares RH_COMPONENT: lets a component lookup compare
/// classes exactly instead of casting.
using ClassId = const void*;

/// A class that declares RH_COMPONENT itself (not only inherits it), so its class id names it.
template <class T>
concept DeclaredComponent = requires { typename T::RhComponentClass; } &&
                            std::is_same_v<typename T::RhComponentClass, T>;

/// A node of a scene: a name, an active flag, a tag, a layer, a transform, components and
/// children. It owns its components and its children.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "SceneObject");
    ~SceneObject() override;

    const std::string& GetName() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    /// Own active flag; the object runs only when it and all its ancestors are active.
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (!o->_activeSelf) return false;
        return true;
    }
    /// Activates or deactivates; components get on-enable / on-disable as the hierarchy changes.
    void SetActive(bool active);

    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) {
        if (layer != _layer) ++_LayerChanges;
        _layer = layer;
    }
    /// Bumped whenever any object's layer changes: lets caches of layer-filtered sets know.
    static uint64_t LayerChangeCount() { return _LayerChanges; }

    /// The scene that holds this object (a template object belongs to none).
    Scene* GetScene() const;
    /// True once the engine has been asked to destroy it (it still lives until the frame ends).
    bool IsDestroyPending() const { return _destroyPending; }

    template <class T>
    T* GetComponent() const {
        if constexpr (DeclaredComponent<T>) {
            // A final class is found by its id alone; another also by the classes derived from it.
            for (std::size_t i = 0; i < _componentClasses.size(); ++i) {
                if (_componentClasses[i] == T::StaticClassId()) return static_cast<T*>(_components[i].get());
                if constexpr (!std::is_final_v<T>)
                    if (auto* t = dynamic_cast<T*>(_components[i].get())) return t;
            }
        } else {
            for (const auto& c : _components)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        if constexpr (DeclaredComponent<T> && std::is_final_v<T>) {
            for (std::size_t i = 0; i < _componentClasses.size(); ++i)
                if (_componentClasses[i] == T::StaticClassId()) out.push_back(static_cast<T*>(_components[i].get()));
        } else {
            for (const auto& c : _components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    /// Depth-first search of this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        GetComponents(out);
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    /// Adds a component; if the object is live in a scene it wakes (and is enabled) at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }
    /// The class of each component (Component::GetClassId), in the same order.
    const std::vector<ClassId>& GetComponentClasses() const { return _componentClasses; }

    /// Children in sibling order.
    const std::vector<std::unique_ptr<SceneObject>>& GetChildren() const { return _children; }
    SceneObject* GetParent() const { return _parent; }
    /// Adds a new child object (not yet woken: the caller activates the hierarchy as it needs).
    SceneObject* CreateChild(std::string name);
    /// The descendant at a '/'-separated path of child names, or nullptr.
    SceneObject* FindByPath(std::string_view path) const;
    /// The path from the hierarchy root ("Trains/Small").
    std::string GetPath() const;
    /// True while the object belongs to a running scene (templates are never live).
    bool IsLive() const { return _live; }
    /// Calls `f` on this object and every descendant, parents before children.
    template <class F>
    void ForEachInHierarchy(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachInHierarchy(f);
    }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;

    void SetLiveInHierarchy(bool live);
    // Sets the parent link, which the transform keeps a copy of.
    void LinkParent(SceneObject* parent) {
        _parent = parent;
        _transform.ParentChanged(parent ? &parent->_transform : nullptr);
        FollowSceneStamp();
    }
    // Points this object's transform and its subtree's at the stamp of the scene they are in now.
    void FollowSceneStamp();
    void AdoptChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> ReleaseChild(SceneObject& child);
    void ReleaseComponent(Component& component);

    std::string _name;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _live = false;  // woken: part of a loaded scene rather than a template
    std::string _tag = "Untagged";
    int _layer = 0;
    static inline uint64_t _LayerChanges = 0;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<ClassId> _componentClasses;  // the class of each component, in the same order
    std::vector<std::unique_ptr<SceneObject>> _children;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;    // set on roots; children ask their root
    std::size_t _rootSlot = 0;  // a root's index in its scene's list, unless roots were reordered since
};

}  // namespace Engine

namespace Engine {

/// A checked reference to a transform: alive while its scene object lives.
template <>
class Ref<Transform> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Transform* target) : _object(target ? &target->GetSceneObject() : nullptr) {}

    Transform* Get() const {
        SceneObject* object = _object.Get();
        return object ? &object->GetTransform() : nullptr;
    }
    bool IsAlive() const { return _object.IsAlive(); }
    explicit operator bool() const { return IsAlive(); }
    Transform* operator->() const { return Get(); }
    Transform& operator*() const { return *Get(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    Ref<SceneObject> _object;
};

}  // namespace Engine
