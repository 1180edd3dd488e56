/*
 * Turns asset paths into parsed assets and caches them, one per normalised path. LoadFolder,
 * LoadClip and LoadController go through Load, and parsing can call back into it for the files an
 * asset names. _loading holds the chain of files being parsed, which lets a nested Load notice a
 * cycle instead of recursing without end.
 */
#include "engine/anim/AnimationLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/AnimationJson.h"

namespace Engine {

AnimationLibrary::AnimationLibrary(std::filesystem::path root) : _root(std::move(root)) {}

std::string AnimationLibrary::NormalPath(std::string_view assetPath) const {
    // Different spellings must meet at one cache key: "animations/../ui/./A.json" becomes
    // "ui/A.json". The empty test comes first below because an empty path has no first element to
    // read.
    const std::filesystem::path normal = std::filesystem::path(assetPath).lexically_normal();
    if (assetPath.empty() || normal.is_absolute() || *normal.begin() == "..")
        throw AnimationDataError(fmt::format(
            "\"{}\": expected the path of a file inside the assets folder {}", assetPath, _root.string()));
    return normal.generic_string();
}

const AnimationAsset& AnimationLibrary::Load(std::string_view assetPath) {
    std::string path = NormalPath(assetPath);
    if (auto it = _assets.find(path); it != _assets.end()) return it->second;
    if (std::find(_loading.begin(), _loading.end(), path) != _loading.end())
        throw AnimationDataError(
            fmt::format("{}: the file refers to itself (through {})", path, _loading.back()));

    std::error_code error;
    // Some platforms open a folder as a stream without an error, so it is refused here. With the
    // error code, a missing path just yields false and falls to the open check.
    if (std::filesystem::is_directory(_root / path, error))
        throw AnimationDataError(fmt::format("{}: is a folder, not an animation file", path));
    std::ifstream file(_root / path, std::ios::binary);
    if (!file)
        throw AnimationDataError(
            fmt::format("{}: cannot open the file (looked in {})", path, _root.string()));
    std::ostringstream text;
    text << file.rdbuf();

    // Pushed only now, so the earlier throws leave no entry behind; the guard pops it on return
    // and also when parsing throws.
    _loading.push_back(path);
    struct PopOnExit {
        std::vector<std::string>& loading;
        ~PopOnExit() { loading.pop_back(); }
    } pop{_loading};
    AnimationAsset asset = ParseAnimationAsset(text.str(), path, *this);
    // Stored after parsing succeeds, so a failed file is tried again by the next Load. Map nodes
    // do not move, so returned references survive later insertions.
    return _assets.emplace(std::move(path), std::move(asset)).first->second;
}

void AnimationLibrary::LoadFolder(std::string_view folder) {
    const std::filesystem::path directory = _root / NormalPath(folder);
    if (!std::filesystem::is_directory(directory))
        throw AnimationDataError(fmt::format("{}: expected a folder of animation files", folder));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().lexically_relative(_root).generic_string());
    std::sort(files.begin(), files.end());  // the same first error on every machine
    for (const std::string& file : files) Load(file);
}

std::vector<std::string> AnimationLibrary::LoadedPaths(AnimationAsset::Kind kind) const {
    const bool clips = kind == AnimationAsset::Kind::Clip;
    std::vector<std::string> paths;
    for (const auto& [path, asset] : _assets)
        if ((asset.kind == AnimationAsset::Kind::Clip) == clips) paths.push_back(path);
    return paths;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(std::string_view assetPath) {
    const AnimationAsset& asset = Load(assetPath);
    if (asset.kind != AnimationAsset::Kind::Clip)
        throw AnimationDataError(fmt::format("{}: expected a clip file (\"type\": \"clip\")", assetPath));
    return asset.clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(std::string_view assetPath) {
    // An override is refused too, although its asset also carries a controller pointer.
    const AnimationAsset& asset = Load(assetPath);
    if (asset.kind != AnimationAsset::Kind::Controller)
        throw AnimationDataError(
            fmt::format("{}: expected a controller file (\"type\": \"controller\")", assetPath));
    return asset.controller;
}

}  // namespace Engine
