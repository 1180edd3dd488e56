/*
 * Turns the text of project.json into a checked ProjectSettings. Load reads the file and hands its
 * text to Parse, which refuses unknown keys and then fills one section after another; a section
 * that is absent keeps its default. SettingsReader is shared by the section readers and turns a
 * failed conversion into a DataError with the file and key. Layers are read before the pairs that
 * name them, because those names are looked up in the list just read.
 */
#include "engine/data/ProjectSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonValues.h"

namespace Engine {
namespace {

using nlohmann::json;

// Holds the checks the sections have in common and the file name for their errors; it keeps no
// other state.
class SettingsReader {
public:
    explicit SettingsReader(const std::string& fileName) : _fileName(fileName) {}

    [[noreturn]] void Fail(std::string_view key, std::string_view reason) const {
        throw DataError(fmt::format("{}: {}: {}", _fileName, key, reason));
    }

    // Runs one of the JsonValues readers and returns its result. Those throw FieldError without
    // knowing where the value stood, so the key is added here. Fail does not return, so the
    // handler needs no value.
    template <class F>
    auto Convert(std::string_view key, const json& value, F convert) const {
        try {
            return convert(value);
        } catch (const FieldError& error) {
            Fail(key, error.what());
        }
    }

    // Gives the names in file order, which matters for layers, whose position is their index.
    // Empty and repeated names are refused, with the element in the message, as in "layers[2]".
    std::vector<std::string> Names(std::string_view key, const json& value) const {
        if (!value.is_array())
            Fail(key, fmt::format("expected an array of names, got {}", JsonValues::Describe(value)));
        std::vector<std::string> names;
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string at = fmt::format("{}[{}]", key, i);
            std::string name = Convert(at, value[i], JsonValues::ToString);
            if (name.empty()) Fail(at, "expected a name, got an empty string");
            if (std::find(names.begin(), names.end(), name) != names.end())
                Fail(at, fmt::format("\"{}\" is listed twice", name));
            names.push_back(std::move(name));
        }
        return names;
    }

    // An empty where means the top level, so the key is reported bare; otherwise it is joined on,
    // as in "scenes[0].flie".
    void CheckKeys(std::string_view where, const json& object,
                   std::initializer_list<std::string_view> known) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            std::string keys;
            for (std::string_view k : known) keys += fmt::format("{}{}", keys.empty() ? "" : ", ", k);
            Fail(where.empty() ? std::string(key) : fmt::format("{}.{}", where, key),
                 fmt::format("unknown key (keys: {})", keys));
        }
    }

private:
    // A reference, so the string must outlive the reader; Parse passes its own parameter, which
    // does.
    const std::string& _fileName;
};

void ReadLayers(const SettingsReader& reader, const json& root, ProjectSettings& settings) {
    if (root.contains("tags")) {
        settings.tags = reader.Names("tags", root["tags"]);
        // Keeps "Untagged" in the list whatever the file says: ["Player"] becomes ["Untagged",
        // "Player"]. If the file lists it, its place is left as it is.
        if (std::find(settings.tags.begin(), settings.tags.end(), "Untagged") == settings.tags.end())
            settings.tags.insert(settings.tags.begin(), "Untagged");
    }
    if (root.contains("layers")) {
        settings.layers = reader.Names("layers", root["layers"]);
        // Pins "Default" to index 0, where it also stands when the file gives no layers.
        if (settings.layers.empty() || settings.layers.front() != "Default")
            reader.Fail("layers", "the first layer must be \"Default\"");
        // Each layer needs its own entry in layerTouchMasks and its own bit in a 32-bit mask. A
        // 33rd would index past the array and shift by the full width, which is undefined, so this
        // check must precede the pairs below.
        if (settings.layers.size() > ProjectSettings::kMaxLayers)
            reader.Fail("layers", fmt::format("at most {} layers, got {}", ProjectSettings::kMaxLayers,
                                              settings.layers.size()));
    }
    if (!root.contains("layersThatDoNotTouch")) return;
    const json& pairs = root["layersThatDoNotTouch"];
    if (!pairs.is_array())
        reader.Fail("layersThatDoNotTouch", fmt::format("expected an array of [layer, layer] pairs, got {}",
                                                        JsonValues::Describe(pairs)));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        std::string at = fmt::format("layersThatDoNotTouch[{}]", i);
        const json& pair = pairs[i];
        if (!pair.is_array() || pair.size() != 2)
            reader.Fail(at,
                        fmt::format("expected a [layer, layer] pair, got {}", JsonValues::Describe(pair)));
        int index[2];
        std::string name[2];
        // Both names must already be in settings.layers; without a "layers" key only "Default" is
        // known.
        for (int side = 0; side < 2; ++side) {
            name[side] = reader.Convert(at, pair[side], JsonValues::ToString);
            index[side] = settings.LayerIndex(name[side]);
            if (index[side] < 0) reader.Fail(at, fmt::format("unknown layer \"{}\"", name[side]));
        }
        // Both directions are cleared to keep the table symmetric. For layers 0 and 2, mask 0
        // loses bit 2 and mask 2 loses bit 0. Naming a layer twice in a pair clears its own bit,
        // so it does not touch itself.
        settings.layerTouchMasks[index[0]] &= ~(1u << index[1]);
        settings.layerTouchMasks[index[1]] &= ~(1u << index[0]);
        settings.layersThatDoNotTouch.emplace_back(std::move(name[0]), std::move(name[1]));
    }
}

// Build indices may come in any order and leave gaps, such as 0 and 5. Whether the scene file
// exists is not checked here.
void ReadScenes(const SettingsReader& reader, const json& scenes, ProjectSettings& settings) {
    if (!scenes.is_array())
        reader.Fail("scenes",
                    fmt::format("expected an array of {{\"index\": n, \"file\": \"scenes/X.json\"}}, got {}",
                                JsonValues::Describe(scenes)));
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::string at = fmt::format("scenes[{}]", i);
        const json& entry = scenes[i];
        if (!entry.is_object() || !entry.contains("index") || !entry.contains("file"))
            reader.Fail(at, fmt::format("expected {{\"index\": n, \"file\": \"scenes/X.json\"}}, got {}",
                                        JsonValues::Describe(entry)));
        reader.CheckKeys(at, entry, {"index", "file"});
        ProjectSettings::SceneEntry scene;
        scene.index = reader.Convert(at + ".index", entry["index"], JsonValues::ToInt);
        scene.file = reader.Convert(at + ".file", entry["file"], JsonValues::ToString);
        if (scene.index < 0) reader.Fail(at + ".index", "a build index is 0 or more");
        // Searches the scenes accepted so far, so of two entries with the same index the later one
        // is reported.
        if (settings.FindScene(scene.index))
            reader.Fail(at + ".index", fmt::format("build index {} is registered twice", scene.index));
        settings.scenes.push_back(std::move(scene));
    }
}

// Either side may be left out and is then an empty list. Names refuses a key repeated within one
// side, but the two sides are not compared with each other.
void ReadInputAxes(const SettingsReader& reader, const json& axes, ProjectSettings& settings) {
    if (!axes.is_object())
        reader.Fail("inputAxes",
                    fmt::format("expected an object of axes, got {}", JsonValues::Describe(axes)));
    for (const auto& [name, keys] : axes.items()) {
        std::string at = "inputAxes." + name;
        if (!keys.is_object())
            reader.Fail(at, fmt::format("expected {{\"negative\": [keys], \"positive\": [keys]}}, got {}",
                                        JsonValues::Describe(keys)));
        reader.CheckKeys(at, keys, {"negative", "positive"});
        ProjectSettings::InputAxis axis;
        if (keys.contains("negative")) axis.negative = reader.Names(at + ".negative", keys["negative"]);
        if (keys.contains("positive")) axis.positive = reader.Names(at + ".positive", keys["positive"]);
        settings.inputAxes.emplace(name, std::move(axis));
    }
}

}  // namespace

// Sets all 32 bits in each mask, even for layers the project does not define, so layers touch
// unless a pair says otherwise.
std::array<uint32_t, ProjectSettings::kMaxLayers> ProjectSettings::AllTouching() {
    std::array<uint32_t, kMaxLayers> masks;
    masks.fill(~0u);
    return masks;
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& assetsRoot) {
    std::filesystem::path path = assetsRoot / "project.json";
    // The generic form writes forward slashes on every platform, so error messages look the same
    // everywhere.
    std::string fileName = path.generic_string();
    return Parse(ReadTextFile(path, fileName), fileName);
}

ProjectSettings ProjectSettings::Parse(std::string_view text, const std::string& fileName) {
    json root = ParseJson(text, fileName);
    SettingsReader reader(fileName);
    if (!root.is_object())
        throw DataError(
            fmt::format("{}: expected an object of settings, got {}", fileName, JsonValues::Describe(root)));
    reader.CheckKeys(
        {}, root,
        {"tags", "layers", "layersThatDoNotTouch", "fixedTimeStep", "gravity", "scenes", "inputAxes"});
    ProjectSettings settings;
    ReadLayers(reader, root, settings);
    if (root.contains("fixedTimeStep")) {
        settings.fixedTimeStep = reader.Convert("fixedTimeStep", root["fixedTimeStep"], JsonValues::ToFloat);
        // Negated rather than written as <= 0, so that NaN, which fails every comparison, is
        // refused too.
        if (!(settings.fixedTimeStep > 0.0f))
            reader.Fail("fixedTimeStep", "the physics step must be above 0");
    }
    if (root.contains("gravity"))
        settings.gravity = reader.Convert("gravity", root["gravity"], JsonValues::ToVector3);
    if (root.contains("scenes")) ReadScenes(reader, root["scenes"], settings);
    if (root.contains("inputAxes")) ReadInputAxes(reader, root["inputAxes"], settings);
    return settings;
}

// The pointer aims into the scenes vector and is good only until that vector changes or the
// settings are destroyed.
const ProjectSettings::SceneEntry* ProjectSettings::FindScene(int buildIndex) const {
    for (const SceneEntry& scene : scenes)
        if (scene.index == buildIndex) return &scene;
    return nullptr;
}

// The position found here is also the bit number in layerTouchMasks.
int ProjectSettings::LayerIndex(std::string_view name) const {
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Passes on names only; the touch masks, gravity and step are not part of this call.
void ProjectSettings::ApplyToLayers() const {
    Layers::SetLayerNames(layers);
    Layers::SetTags(tags);
}

}  // namespace Engine
