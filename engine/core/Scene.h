#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

enum class LoadMode { Single, Additive };

/// A loaded scene: a build index and the root objects it owns.
class Scene {
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}

    int GetBuildIndex() const { return _buildIndex; }
    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::vector<std::unique_ptr<SceneObject>>& GetRoots() const { return Roots(); }
    /// The object at a '/'-separated path from a root ("Managers/GameManager"), or nullptr.
    SceneObject* Find(std::string_view path) const;

    /// Adds a root object. Objects added while the scene is being built wake with the scene;
    /// later additions go through Runtime::CreateObject or Instantiate instead.
    SceneObject* CreateRoot(std::string name);
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);

private:
    friend class Transform;
    friend class SceneObject;

    // The roots without the gaps that releases leave: releasing many roots one by one (objects
    // kept across loads leave their scene so as it wakes) closes the gaps once, at the next read.
    std::vector<std::unique_ptr<SceneObject>>& Roots() const {
        if (_gaps) CloseGaps();
        return _roots;
    }
    void CloseGaps() const;

    int _buildIndex;
    std::string _name;
    std::uint64_t _stamp = 0;  // Transform::GetSceneStamp of its objects; outlives them
    mutable std::vector<std::unique_ptr<SceneObject>> _roots;  // null where a root was released
    mutable std::size_t _gaps = 0;
};

}  // namespace Engine
