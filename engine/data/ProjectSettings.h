#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// What is project-wide, as `<assets>/project.json` writes it: tags, physics layers and which
/// of them touch, the physics step, gravity, the scenes by build index and the input axes.
struct ProjectSettings {
    static constexpr int kMaxLayers = 32;

    struct SceneEntry {
        int index = 0;
        std::string file;  ///< relative to the assets folder, "scenes/Game.json"
    };
    /// The keys that drive a named axis toward -1 and toward +1.
    struct InputAxis {
        std::vector<std::string> negative;
        std::vector<std::string> positive;
    };

    std::vector<std::string> tags{"Untagged"};
    std::vector<std::string> layers{"Default"};  ///< index = position
    std::vector<std::pair<std::string, std::string>> layersThatDoNotTouch;
    /// Bit j of layerTouchMasks[i] is set when layers i and j touch (derived from the pairs).
    std::array<uint32_t, kMaxLayers> layerTouchMasks = AllTouching();
    float fixedTimeStep = 0.02f;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<SceneEntry> scenes;
    std::map<std::string, InputAxis, std::less<>> inputAxes;

    /// Reads `<assetsRoot>/project.json`; throws DataError naming the file and the key at fault.
    static ProjectSettings Load(const std::filesystem::path& assetsRoot);
    /// Reads settings from JSON text; `fileName` names it in errors.
    static ProjectSettings Parse(std::string_view text, const std::string& fileName);

    /// The scene registered under `buildIndex`, or nullptr.
    const SceneEntry* FindScene(int buildIndex) const;
    /// The layer's index, or -1.
    int LayerIndex(std::string_view name) const;
    bool HasTag(std::string_view tag) const;
    /// Gives the tags and layer names to Engine::Layers, where game code reads them.
    void ApplyToLayers() const;

private:
    static std::array<uint32_t, kMaxLayers> AllTouching();
};

}  // namespace Engine
