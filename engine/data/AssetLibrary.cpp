/*
 * Turns the JSON files of one assets folder into template objects and hands scenes clones of them.
 * A request is first looked up in a cache; on a miss the path is checked, the file parsed, its
 * objects built by an ObjectFileLoader and their fields read, and only then is the result stored.
 * Prefabs may name other prefabs, so loading can re-enter itself, with a stack of prefabs in
 * progress to tell a permitted back reference from a cycle. Errors about a path start as
 * FieldError and gain a file name on becoming DataError.
 */
#include "engine/data/AssetLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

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
    // The wanted key is present by now, so whatever else turns up is an extra: a misspelled key
    // fails here instead of being silently ignored.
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

// With `recursive` only the first path component is compared, so `folder` must be a single name;
// the second test demands something below it. "prefabs/enemies/Zombie.json" is in "prefabs", while
// "prefabs" alone is not. Without `recursive` the whole parent must match, so "a/b/x.json" is not
// in "a". `file` must not be empty, because its first component is dereferenced.
bool IsInFolder(const std::filesystem::path& file, std::string_view folder, bool recursive) {
    return recursive ? *file.begin() == folder && file.begin() != --file.end() : file.parent_path() == folder;
}

bool IsPrefabPath(std::string_view normalPath) {
    const std::filesystem::path path(normalPath);
    return path.extension() == ".json" && IsInFolder(path, "prefabs", true);
}

}  // namespace

// Members initialise in the order the class declares them: `_root` has to stay first, since the
// two after it read it once the argument has been moved away.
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

// Works on the text alone, without touching the disk. Different spellings of a path fold into one
// cache key: "prefabs/x/../Zombie.json" becomes "prefabs/Zombie.json". Any ".." left after folding
// stands at the front, so "prefabs/../../a.json" becomes "../a.json" and is refused.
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
    // A prefab found here is still being loaded further up the call stack. If its objects exist
    // and the caller accepts an unfinished template, it gets that root; otherwise this is a cycle.
    // The chain starts at the repeated prefab: with X, A, B in progress, asking for A reports "A →
    // B → A" and leaves X out.
    for (std::size_t i = 0; i < _loading.size(); ++i) {
        if (_loading[i].path != path) continue;
        if (!complete && _loading[i].root) return *_loading[i].root;
        std::string chain;
        for (std::size_t j = i; j < _loading.size(); ++j) chain += _loading[j].path + " → ";
        throw FieldError(fmt::format("prefab cycle: {}{}", chain, path));
    }
    const std::string fileName = DisplayName(path);
    // The error_code overloads keep filesystem exceptions out; a path that cannot be examined
    // answers false to both tests and is reported as not existing.
    std::error_code error;
    if (std::filesystem::is_directory(_root / path, error))
        throw FieldError(fmt::format("\"{}\" is a folder, not a prefab file", path));
    if (!std::filesystem::is_regular_file(_root / path, error))
        throw FieldError(fmt::format("prefab \"{}\" does not exist (no file {})", path, fileName));

    // Naming another kind of file (a scene, an animation) is the naming field's mistake, not that
    // file's: it is refused before the file is read.
    if (!IsPrefabPath(path))
        throw FieldError(
            fmt::format("\"{}\" is not a prefab file (prefabs are the .json files of prefabs/)", path));

    const json document = ParseJsonFile(_root / path, fileName);
    const json& rootData = TopLevel(document, fileName, "root", false);
    // An index is kept, not a reference, because nested loads push onto `_loading` and may
    // reallocate it. They pop their own entries again, so the slot still belongs to this prefab
    // afterwards.
    const std::size_t slot = _loading.size();
    _loading.push_back({path, nullptr});
    // Also runs when building or reading throws. Without it a failed prefab would stay listed as
    // in progress, and the next request for it would be reported as a cycle.
    struct PopOnExit {
        std::vector<PrefabInProgress>& loading;
        ~PopOnExit() { loading.pop_back(); }
    } pop{_loading};

    ObjectFileLoader loader(*this, fileName, ObjectFileLoader::Kind::Prefab);
    std::unique_ptr<SceneObject> root = loader.BuildPrefabRoot(rootData);
    // Published between the two phases: fields read next may lead back to this prefab, and
    // LoadPrefab can then answer with this root. Setting it later would turn such references into
    // cycle errors.
    _loading[slot].root = root.get();
    loader.ReadFields();
    SceneObject& result = *root;
    // Moving the unique_ptr into the map leaves the object where it is, so references handed out
    // during ReadFields stay valid. A load that throws never gets here and caches nothing.
    _prefabs.emplace(path, std::move(root));
    return result;
}

const SceneObject& AssetLibrary::GetScenePrototype(int buildIndex) {
    if (auto it = _scenes.find(buildIndex); it != _scenes.end()) return *it->second;
    const ProjectSettings::SceneEntry* entry = _settings.FindScene(buildIndex);
    if (!entry) {
        std::string registered;
        // Lists the choices for the message, for example "0 (scenes/Menu.json), 1
        // (scenes/Level.json)"; the separator is left out while the string is still empty.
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
        throw DataError(std::filesystem::is_directory(_root / path, error)
                            ? fmt::format("{}: scenes: build index {} names \"{}\", a folder, not a scene file",
                                          _projectFileName, buildIndex, entry->file)
                            : fmt::format("{}: scenes: build index {} names \"{}\", and there is no file {}",
                                          _projectFileName, buildIndex, entry->file, fileName));

    std::unique_ptr<SceneObject> prototype = LoadScene(path);
    SceneObject& result = *prototype;
    _scenes.emplace(buildIndex, std::move(prototype));
    return result;
}

// Leaves caching to the caller, so each call parses the file anew. The prototype is a container
// named after the file's stem ("scenes/Level.json" gives "Level"), and ReadFields runs once, after
// all roots have been built under it.
std::unique_ptr<SceneObject> AssetLibrary::LoadScene(const std::string& path) {
    const std::string fileName = DisplayName(path);
    const json document = ParseJsonFile(_root / path, fileName);
    const json& objects = TopLevel(document, fileName, "objects", true);
    auto prototype = std::make_unique<SceneObject>(std::filesystem::path(path).stem().string());
    ObjectFileLoader loader(*this, fileName, ObjectFileLoader::Kind::Scene);
    for (const json& object : objects) loader.BuildSceneRoot(object, *prototype);
    loader.ReadFields();
    return prototype;
}

// Replaces any earlier list. Templates already cached are not checked again, so call this before
// loading whatever should obey the names.
void AssetLibrary::SetAssetNames(AssetName asset, std::vector<std::string> names) {
    _assetNames[asset] = std::move(names);
}

// Layers are answered before the map is consulted, so a list stored for AssetName::Layer has no
// effect. Null means no list was given, which differs from a list that is empty. A later
// SetAssetNames for the same asset changes the vector behind a returned pointer.
const std::vector<std::string>* AssetLibrary::FindAssetNames(AssetName asset) const {
    if (asset == AssetName::Layer) return &_settings.layers;
    auto it = _assetNames.find(asset);
    return it == _assetNames.end() ? nullptr : &it->second;
}

void AssetLibrary::ValidateAllScenes() {
    for (const ProjectSettings::SceneEntry& scene : _settings.scenes) GetScenePrototype(scene.index);
}

void AssetLibrary::ValidateAllFiles(std::span<const ClaimedFolder> claimed) {
    ValidateAllScenes();
    // Normalised so that they compare equal to the relative paths gathered below;
    // "scenes/./A.json" in the settings would otherwise miss "scenes/A.json".
    std::set<std::string> registeredScenes;
    for (const ProjectSettings::SceneEntry& scene : _settings.scenes)
        registeredScenes.insert(NormalPath(scene.file));
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(_root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) continue;
        const std::filesystem::path file = it->path().lexically_relative(_root);
        if (!it->is_regular_file(error))
            throw DataError(fmt::format("{}: not a regular file; the assets folder holds only files and folders",
                                        DisplayName(file.generic_string())));
        files.push_back(file);
    }
    // A failed increment ends the loop just as reaching the end does; this check keeps a listing
    // cut short from passing as complete.
    if (error)
        throw DataError(
            fmt::format("{}: cannot list the folder: {}", _root.generic_string(), error.message()));
    std::sort(files.begin(), files.end());  // the same first error on every machine
    for (const std::filesystem::path& file : files) {
        const std::string path = file.generic_string();
        const bool json = file.extension() == ".json";
        if (path == "project.json" || registeredScenes.contains(path)) continue;
        if (IsPrefabPath(path)) {
            // Stays in the prefab cache, unlike the unregistered scene below, whose prototype is
            // built only to check it and destroyed at once.
            GetPrefab(path);
        } else if (json && IsInFolder(file, "scenes", true)) {
            LoadScene(path);
        } else if (!json || std::none_of(claimed.begin(), claimed.end(), [&](const ClaimedFolder& c) {
                       return IsInFolder(file, c.folder, c.recursive);
                   })) {
            std::string folders = "scenes/, prefabs/";
            for (const ClaimedFolder& c : claimed) folders += fmt::format(", {}/", c.folder);
            throw DataError(fmt::format("{}: unknown file: the assets folder holds project.json and the .json "
                                        "files of {}",
                                        DisplayName(path), folders));
        }
    }
}

// Cloning leaves the cached prototype untouched for the next load of the same scene. Only the
// clone's children move over, since its root is merely their container.
void AssetLibrary::FillScene(int buildIndex, Scene& scene) {
    MoveChildrenToScene(CloneHierarchy(GetScenePrototype(buildIndex)), scene);
}

// The first call for a build index may read files, and so can throw DataError; later calls clone
// the cached prototype.
Runtime::SceneSource MakeSceneSource(AssetLibrary& library) {
    return [&library](int buildIndex, Scene& scene) { library.FillScene(buildIndex, scene); };
}

}  // namespace Engine
