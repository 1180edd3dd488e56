/*
 * Keeps the object tree consistent: ownership lists, parent links, the live flag and the scene
 * stamp. Children are linked through LinkParent, which also moves their subtree to the right
 * stamp, and components sit in two lists that must stay in step. Waking and enabling are left to
 * the current Runtime, which is told only about live objects, so a template just stores its state.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
// One counter serves every object, so numbers rise in attachment order, starting at 1.
uint64_t NextSequence() {
    static uint64_t sequence = 0;
    return ++sequence;
}
}  // namespace

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

// Components go before children, each list from the back, so nothing outlives what it points into.
SceneObject::~SceneObject() {
    while (!_components.empty()) {
        _componentClasses.pop_back();  // first: a component on its way out is not found
        _components.pop_back();
    }
    while (!_children.empty()) _children.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_live && Runtime::HasCurrent()) Runtime::Current().RefreshActivation(*this);
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._owner = this;
    c._sequence = NextSequence();
    c._executionOrder = ComponentRegistry::ExecutionOrderOf(c.GetClassName());
    c._frameHooks = c.GetFrameHooks();
    // Both lists grow together, since GetComponent uses an index found in one to read the other.
    _componentClasses.push_back(c.GetClassId());
    _components.push_back(std::move(component));
    // Last, so that the runtime meets a component whose owner, order and hooks are set and which
    // is already in the object's lists.
    if (_live && Runtime::HasCurrent()) Runtime::Current().RefreshComponent(c);
}

SceneObject* SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = child.get();
    raw->LinkParent(this);
    // Copied so that a component added to this child later is reported to the runtime at once when
    // the parent is live.
    raw->_live = _live;
    _children.push_back(std::move(child));
    return raw;
}

// Takes the first child of each name and does not backtrack: with two children A, "A/B" searches
// only the first. An empty path gives this object itself.
SceneObject* SceneObject::FindByPath(std::string_view path) const {
    SceneObject* current = const_cast<SceneObject*>(this);
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (const auto& child : current->_children)
            if (child->_name == head) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

void SceneObject::SetLiveInHierarchy(bool live) {
    ForEachInHierarchy([live](SceneObject& each) { each._live = live; });
}

void SceneObject::FollowSceneStamp() {
    // A parent's stamp wins over _scene; an object with neither follows the shared outside stamp.
    std::uint64_t* stamp = _parent ? _parent->_transform._sceneStamp
                           : _scene ? &_scene->_stamp
                                    : &Transform::_outsideStamp;
    if (_transform._sceneStamp == stamp) return;  // the subtree follows it already
    *stamp = ++Transform::_lastStamp;
    ForEachInHierarchy([stamp](SceneObject& each) { each._transform._sceneStamp = stamp; });
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    // A former root still points to its scene. Left set, it would make a later ReleaseChild, whose
    // LinkParent(nullptr) reads it, follow that scene's stamp.
    child->_scene = nullptr;
    child->LinkParent(this);
    _children.push_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject& child) {
    for (auto it = _children.begin(); it != _children.end(); ++it)
        if (it->get() == &child) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            _children.erase(it);
            owned->LinkParent(nullptr);
            return owned;
        }
    return nullptr;
}

void SceneObject::ReleaseComponent(Component& component) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i].get() != &component) continue;
        // Destroyed once both lists agree again, in case its destructor looks up its siblings.
        const std::unique_ptr<Component> leaving = std::move(_components[i]);
        _componentClasses.erase(_componentClasses.begin() + static_cast<std::ptrdiff_t>(i));
        _components.erase(_components.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

std::string SceneObject::GetPath() const {
    std::string path = _name;
    for (const SceneObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

}  // namespace Engine
