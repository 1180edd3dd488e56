#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->GetName() != head) continue;
        if (slash == std::string_view::npos) return root.get();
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
    object->_scene = this;
    object->LinkParent(nullptr);
    _roots.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& o) { return o.get() == &object; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _roots.erase(it);
    owned->_scene = nullptr;
    return owned;
}

}  // namespace Engine
