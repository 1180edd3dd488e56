#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/JsonFieldReader.h"

namespace Engine {

class AssetLibrary;

/// Builds the objects of one scene or prefab file in two passes: first every object and
/// component, then every field, so a reference may name an object anywhere in the file.
/// Paths in references start at the scene's roots, or at a prefab's root ("" is the root).
class ObjectFileLoader final : public ReferenceResolver {
public:
    enum class Kind { Scene, Prefab };

    /// `fileName` names the file in errors; the JSON handed to the Build calls must outlive ReadFields().
    ObjectFileLoader(AssetLibrary& library, std::string fileName, Kind kind);

    /// Pass 1 for a prefab: its root object and everything below it.
    std::unique_ptr<SceneObject> BuildPrefabRoot(const nlohmann::json& data);
    /// Pass 1 for a scene: one of its roots, made a child of `holder` (the scene prototype).
    void BuildSceneRoot(const nlohmann::json& data, SceneObject& holder);
    /// Pass 2: reads the fields of every component made in pass 1, in file order.
    void ReadFields();

    Object* Resolve(std::string_view text, RefField& field) override;
    bool HasBuildIndex(int buildIndex) const override;
    const std::vector<std::string>* FindAssetNames(AssetName asset) const override;

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* data;
        std::string objectPath;
    };

    SceneObject* Build(const nlohmann::json& data, SceneObject* parent,
                       std::unique_ptr<SceneObject>* freeRoot, const std::string& parentPath,
                       std::size_t index);
    std::unique_ptr<SceneObject> Instantiate(const nlohmann::json& data, const std::string& path);
    void ReadObjectProperties(const nlohmann::json& data, SceneObject& object, const std::string& path);
    void AddComponents(const nlohmann::json& list, SceneObject& object, const std::string& path);
    SceneObject& FindPath(std::string_view path) const;
    [[noreturn]] void Fail(const std::string& objectPath, std::string_view reason) const;

    AssetLibrary& _library;
    std::string _fileName;
    Kind _kind;
    SceneObject* _top = nullptr;  // where reference paths start
    static constexpr std::size_t kMaxObjects = 100000;

    std::vector<PendingFields> _pending;
    std::size_t _objectCount = 0;  // objects made so far, those of prefab instances included
};

}  // namespace Engine
