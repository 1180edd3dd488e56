/*
 * Keeps a scene's root objects in a vector where each root remembers its slot, so releasing one
 * normally needs no search. A release from the middle leaves a null, counted in _gaps, and readers
 * go through Roots(), which compacts first. A slot can go stale when roots are reordered, so it is
 * checked before use.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : Roots()) {
        if (root->GetName() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // A miss below this root moves on to the next root of the same name.
        if (SceneObject* found = root->FindByPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* Scene::CreateRoot(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    AdoptRoot(std::move(object));
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    // Set before LinkParent, which picks the stamp to follow from _scene.
    object->_scene = this;
    object->LinkParent(nullptr);
    object->_rootSlot = _roots.size();
    _roots.push_back(std::move(object));
}

// The object's slot is known, so releasing costs nothing but a gap (none at the back, where an
// unloading scene releases its roots).
std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    auto holds = [&] {
        return object._rootSlot < _roots.size() && _roots[object._rootSlot].get() == &object;
    };
    if (!holds()) {
        CloseGaps();  // renumbers every root: the slot was stale (roots were reordered)
        if (!holds()) return nullptr;
    }
    const std::size_t slot = object._rootSlot;
    std::unique_ptr<SceneObject> owned = std::move(_roots[slot]);
    if (slot + 1 == _roots.size())
        _roots.pop_back();
    else
        ++_gaps;
    // Nulls uncovered at the back go too: releasing slot 1, then slot 2 of three leaves one root
    // and no gaps.
    while (_gaps && !_roots.empty() && !_roots.back()) {
        _roots.pop_back();
        --_gaps;
    }
    owned->_scene = nullptr;
    owned->FollowSceneStamp();
    return owned;
}

void Scene::CloseGaps() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        if (!_roots[i]) continue;
        _roots[i]->_rootSlot = kept;
        if (kept != i) _roots[kept] = std::move(_roots[i]);
        ++kept;
    }
    _roots.resize(kept);
    _gaps = 0;
}

}  // namespace Engine
