// The scene and prefab loader on a copy of the shipped assets in which one file is replaced. The
// input is that file's asset path on the first line ("prefabs/zombies/Zombie.json",
// "scenes/Game.json", "project.json") and its new text after it. Any text loads or gives a
// DataError; an input naming no shipped file is skipped.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/SoundBank.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonParse.h"
#include "fuzz/ScratchFolder.h"

namespace {

struct ShippedAssets {
    Fuzz::ScratchFolder scratch;
    std::filesystem::path root = Fuzz::CopyShippedAssets(scratch);
    std::map<std::string, std::string, std::less<>> files;  // asset path → shipped text
    // The names the game gives the library before it loads a scene: the sounds, the music loops
    // and the animation files the shipped assets hold.
    std::vector<std::pair<Engine::AssetName, std::vector<std::string>>> names;

    ShippedAssets() {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) {
                const std::string path = entry.path().lexically_relative(root).generic_string();
                files.emplace(path, Engine::ReadTextFile(entry.path(), path));
            }
        const Engine::SoundBank bank = Engine::SoundBank::LoadFolder(root);
        std::vector<std::string> sounds, music;
        for (const Engine::Sound& sound : bank.GetSounds()) sounds.push_back(sound.name);
        for (const Engine::MusicLoop& loop : bank.GetMusic()) music.push_back(loop.GetName());
        Engine::AnimationLibrary animations(root);
        animations.LoadFolder("animations");
        names = {{Engine::AssetName::Sound, sounds},
                 {Engine::AssetName::Music, music},
                 {Engine::AssetName::AnimationClip, animations.LoadedPaths(Engine::AnimationAsset::Kind::Clip)},
                 {Engine::AssetName::AnimatorController,
                  animations.LoadedPaths(Engine::AnimationAsset::Kind::Controller)}};
    }
};

// Puts the shipped text back however the load ends.
struct Restore {
    const ShippedAssets& assets;
    const std::string& path;
    ~Restore() { assets.scratch.Write("assets/" + path, assets.files.find(path)->second); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ShippedAssets shipped;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return 0;
    const std::string path(input.substr(0, lineEnd));
    if (!shipped.files.contains(path) || !(path == "project.json" || path.starts_with("scenes/") ||
                                           path.starts_with("prefabs/")))
        return 0;
    shipped.scratch.Write("assets/" + path, input.substr(lineEnd + 1));
    const Restore restore{shipped, path};
    try {
        Engine::AssetLibrary library(shipped.root);
        for (const auto& [asset, names] : shipped.names) library.SetAssetNames(asset, names);
        // Only what the replaced file reaches is loaded: a prefab with the prefabs it names, a scene
        // with its prefabs, and everything for the project file.
        if (path.starts_with("prefabs/")) {
            library.GetPrefab(path);
        } else if (path.starts_with("scenes/")) {
            for (const Engine::ProjectSettings::SceneEntry& scene : library.GetSettings().scenes)
                if (scene.file == path) library.GetScenePrototype(scene.index);
        } else {
            library.ValidateAllScenes();
        }
    } catch (const Engine::DataError&) {
    }
    return 0;
}
