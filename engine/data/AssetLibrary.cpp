#include "engine/data/AssetLibrary.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clone.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonValues.h"
#include "engine/data/ObjectFileLoader.h"
#include "engine/data/TemplateHierarchy.h"

namespace Engine {
namespace {

using nlohmann::json;

// A file's top level: one object holding exactly `key` of the wanted kind.
const json& TopLevel(const json& document, const std::string& fileName, const char* key, bool wantArray) {
    const char* shape = wantArray ? "{\"objects\": [ ... ]}" : "{\"root\": { ... }}";
    if (!document.is_object() || !document.contains(key))
        throw DataError(
            fmt::format("{}: expected {}, got {}", fileName, shape, JsonValues::Describe(document)));
    for (const auto& [name, value] : document.items())
        if (name != key)
            throw DataError(fmt::format("{}: unknown key \"{}\" (expected {})", fileName, name, shape));
    const json& value = document[key];
    if (wantArray ? !value.is_array() : !value.is_object())
        throw DataError(fmt::format("{}: {}: expected {}, got {}", fileName, key,
                                    wantArray ? "an array of objects" : "an object",
                                    JsonValues::Describe(value)));
    return value;
}

}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path assetsRoot)
    : _root(std::move(assetsRoot)),
      _projectFileName((_root / "project.json").generic_string()),
      _settings(ProjectSettings::Load(_root)) {
    _settings.ApplyToLayers();
}

AssetLibrary::~AssetLibrary() = default;

std::string AssetLibrary::DisplayName(std::string_view assetPath) const {
    return (_root / assetPath).generic_string();
}

std::string AssetLibrary::NormalPath(std::string_view assetPath) const {
    std::filesystem::path path(assetPath);
    std::string normal = path.lexically_normal().generic_string();
    if (path.is_absolute() || normal.empty() || normal == "." || normal.starts_with("../") || normal == "..")
        throw FieldError(fmt::format("\"{}\" is not a path inside the assets folder", assetPath));
    return normal;
}

SceneObject& AssetLibrary::GetPrefab(std::string_view assetPath) {
    try {
        return LoadPrefab(NormalPath(assetPath), true);
    } catch (const FieldError& error) {
        throw DataError(fmt::format("{}: {}", DisplayName(assetPath), error.what()));
    }
}

SceneObject& AssetLibrary::LoadPrefab(const std::string& path, bool complete) {
    if (auto it = _prefabs.find(path); it != _prefabs.end()) return *it->second;
    for (std::size_t i = 0; i < _loading.size(); ++i) {
        if (_loading[i].path != path) continue;
        if (!complete && _loading[i].root) return *_loading[i].root;
        std::string chain;
        for (std::size_t j = i; j < _loading.size(); ++j) chain += _loading[j].path + " → ";
        throw FieldError(fmt::format("prefab cycle: {}{}", chain, path));
    }
    const std::string fileName = DisplayName(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(_root / path, error))
        throw FieldError(fmt::format("prefab \"{}\" does not exist (no file {})", path, fileName));

    const json document = ParseJsonFile(_root / path, fileName);
    const json& rootData = TopLevel(document, fileName, "root", false);
    const std::size_t slot = _loading.size();
    _loading.push_back({path, nullptr});
    struct PopOnExit {
        std::vector<PrefabInProgress>& loading;
        ~PopOnExit() { loading.pop_back(); }
    } pop{_loading};

    ObjectFileLoader loader(*this, fileName, ObjectFileLoader::Kind::Prefab);
    std::unique_ptr<SceneObject> root = loader.BuildPrefabRoot(rootData);
    _loading[slot].root = root.get();
    loader.ReadFields();
    SceneObject& result = *root;
    _prefabs.emplace(path, std::move(root));
    return result;
}

const SceneObject& AssetLibrary::GetScenePrototype(int buildIndex) {
    if (auto it = _scenes.find(buildIndex); it != _scenes.end()) return *it->second;
    const ProjectSettings::SceneEntry* entry = _settings.FindScene(buildIndex);
    if (!entry) {
        std::string registered;
        for (const auto& scene : _settings.scenes)
            registered += fmt::format("{}{} ({})", registered.empty() ? "" : ", ", scene.index, scene.file);
        throw DataError(fmt::format("{}: scenes: no scene has build index {} (registered: {})",
                                    _projectFileName, buildIndex, registered.empty() ? "none" : registered));
    }
    std::string path;
    try {
        path = NormalPath(entry->file);
    } catch (const FieldError& error) {
        throw DataError(
            fmt::format("{}: scenes: build index {}: {}", _projectFileName, buildIndex, error.what()));
    }
    const std::string fileName = DisplayName(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(_root / path, error))
        throw DataError(fmt::format("{}: scenes: build index {} names \"{}\", and there is no file {}",
                                    _projectFileName, buildIndex, entry->file, fileName));

    const json document = ParseJsonFile(_root / path, fileName);
    const json& objects = TopLevel(document, fileName, "objects", true);
    auto prototype = std::make_unique<SceneObject>(std::filesystem::path(path).stem().string());
    ObjectFileLoader loader(*this, fileName, ObjectFileLoader::Kind::Scene);
    for (const json& object : objects) loader.BuildSceneRoot(object, *prototype);
    loader.ReadFields();
    SceneObject& result = *prototype;
    _scenes.emplace(buildIndex, std::move(prototype));
    return result;
}

void AssetLibrary::SetAssetNames(AssetName asset, std::vector<std::string> names) {
    _assetNames[asset] = std::move(names);
}

const std::vector<std::string>* AssetLibrary::FindAssetNames(AssetName asset) const {
    auto it = _assetNames.find(asset);
    return it == _assetNames.end() ? nullptr : &it->second;
}

void AssetLibrary::ValidateAllScenes() {
    for (const ProjectSettings::SceneEntry& scene : _settings.scenes) GetScenePrototype(scene.index);
}

void AssetLibrary::FillScene(int buildIndex, Scene& scene) {
    MoveChildrenToScene(CloneHierarchy(GetScenePrototype(buildIndex)), scene);
}

Runtime::SceneSource MakeSceneSource(AssetLibrary& library) {
    return [&library](int buildIndex, Scene& scene) { library.FillScene(buildIndex, scene); };
}

}  // namespace Engine
