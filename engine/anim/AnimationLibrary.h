#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverride.h"

namespace Engine {

/// What one animation file holds: a clip, a controller, or an override of a controller.
struct AnimationAsset {
    enum class Kind { Clip, Controller, Override };
    Kind kind = Kind::Clip;
    std::shared_ptr<const AnimationClip> clip;
    std::shared_ptr<const AnimatorController> controller;  // for an override: its base controller
    std::shared_ptr<const AnimatorOverride> override;
};

/// The server that loads animation files (format: engine/anim/FORMAT.md) from a folder of
/// assets and keeps each one loaded, so every animator that names a file shares one copy.
/// Asset paths are relative to the root ("animations/Weapon.json"). Set it with
/// runtime.SetServer<AnimationLibrary>(&library) before a scene with animators wakes.
class AnimationLibrary {
public:
    explicit AnimationLibrary(std::filesystem::path root);

    const std::filesystem::path& GetRoot() const { return _root; }
    /// The file at `assetPath`, loaded on first use. Throws AnimationDataError naming the file
    /// and what was expected when it is missing or malformed.
    const AnimationAsset& Load(std::string_view assetPath);
    /// Loads every .json file below `folder` (an asset path), so that bad data fails before
    /// the first frame rather than when an animator first names it.
    void LoadFolder(std::string_view folder);
    /// The asset paths of the loaded files that animators may name: clip files for
    /// `AnimationAsset::Kind::Clip`, controller and override files for the other two kinds.
    std::vector<std::string> LoadedPaths(AnimationAsset::Kind kind) const;
    /// Loads a clip file; throws AnimationDataError when the file holds something else.
    std::shared_ptr<const AnimationClip> LoadClip(std::string_view assetPath);
    /// Loads a controller file; throws AnimationDataError when the file holds something else.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view assetPath);

private:
    /// `assetPath` in its normal form; throws AnimationDataError when it leaves the root.
    std::string NormalPath(std::string_view assetPath) const;

    std::filesystem::path _root;
    std::map<std::string, AnimationAsset, std::less<>> _assets;
    std::vector<std::string> _loading;  // files being parsed, to refuse a file that needs itself
};

}  // namespace Engine
