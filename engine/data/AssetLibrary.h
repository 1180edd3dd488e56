#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ProjectSettings.h"

namespace Engine {

/// The designer data of one assets folder: the project settings, the prefabs as template
/// objects and the scenes as prototypes. Templates and prototypes are owned here, never woken
/// and in no scene; a scene is filled with a clone of its prototype. Every loading failure
/// throws DataError.
class AssetLibrary {
public:
    /// Reads `<assetsRoot>/project.json` and gives its tags and layers to Engine::Layers.
    explicit AssetLibrary(std::filesystem::path assetsRoot);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const std::filesystem::path& GetRoot() const { return _root; }
    const ProjectSettings& GetSettings() const { return _settings; }

    /// The template root of a prefab ("prefabs/Zombie.json"), loaded on first use.
    SceneObject& GetPrefab(std::string_view assetPath);
    /// The prototype of the scene registered under `buildIndex`: a template whose children are
    /// the scene's roots. Loaded on first use.
    const SceneObject& GetScenePrototype(int buildIndex);
    /// Makes text fields that name an asset of `asset` (FieldRange::SoundName()) accept only
    /// `names` in every scene and prefab loaded from now on. Without it they accept any name.
    void SetAssetNames(AssetName asset, std::vector<std::string> names);
    /// The names given for `asset`, or null; the layers are always project.json's.
    const std::vector<std::string>* FindAssetNames(AssetName asset) const;
    /// Loads every scene that project.json names and every prefab they reach, so that bad data
    /// fails before the first frame.
    void ValidateAllScenes();
    /// A folder of the assets whose .json files another loader reads (the sounds, the animations).
    struct ClaimedFolder {
        std::string_view folder;
        bool recursive;
    };
    /// ValidateAllScenes, then every other scene and prefab file (under scenes/ and prefabs/),
    /// so that bad data fails before the first frame even in a file the game reaches late or
    /// not at all. Any other file, unless it is a .json file of a `claimed` folder or
    /// project.json, is refused as unknown.
    void ValidateAllFiles(std::span<const ClaimedFolder> claimed);
    /// Gives `scene` un-woken copies of the roots of the scene registered under `buildIndex`.
    void FillScene(int buildIndex, Scene& scene);

    /// The file name that errors give for an asset path ("assets/prefabs/Zombie.json").
    std::string DisplayName(std::string_view assetPath) const;

private:
    friend class ObjectFileLoader;

    struct PrefabInProgress {
        std::string path;
        SceneObject* root = nullptr;  // set once all its objects exist
    };

    /// An asset path in its normal form; throws FieldError when it leaves the assets folder.
    std::string NormalPath(std::string_view assetPath) const;
    /// The prefab at a normal path. `complete` asks for a finished template (to clone it);
    /// without it a prefab whose objects exist but whose fields are still being read will do.
    /// Throws FieldError for a missing file or a cycle, DataError for faults inside the file.
    SceneObject& LoadPrefab(const std::string& path, bool complete);
    /// The prototype of the scene file at a normal path, which the caller has found to exist.
    std::unique_ptr<SceneObject> LoadScene(const std::string& path);

    std::filesystem::path _root;
    std::string _projectFileName;
    ProjectSettings _settings;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> _prefabs;
    std::map<int, std::unique_ptr<SceneObject>> _scenes;
    std::vector<PrefabInProgress> _loading;
    std::map<AssetName, std::vector<std::string>> _assetNames;
};

/// The runtime's scene source backed by `library` (which must outlive the runtime's loads).
Runtime::SceneSource MakeSceneSource(AssetLibrary& library);

}  // namespace Engine
