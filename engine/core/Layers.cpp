/*
 * Keeps the project's layer and tag names in one function-local static and looks them up by linear
 * search; a layer's position in the list is both its index and its bit in a mask.
 */
#include "engine/core/Layers.h"

#include <algorithm>

namespace Engine {

namespace {
struct Names {
    std::vector<std::string> layers{"Default"};
    std::vector<std::string> tags{"Untagged"};
};
Names& Get() {
    static Names names;
    return names;
}
}  // namespace

void Layers::SetLayerNames(std::vector<std::string> names) {
    // A mask has 32 bits, so an index of 32 or more would make the shift in GetMask undefined;
    // names past the 32nd are dropped.
    if (names.size() > 32) names.resize(32);
    Get().layers = std::move(names);
}

void Layers::SetTags(std::vector<std::string> tags) {
    if (std::find(tags.begin(), tags.end(), "Untagged") == tags.end()) tags.insert(tags.begin(), "Untagged");
    Get().tags = std::move(tags);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& layers = Get().layers;
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

const std::string& Layers::LayerToName(int layer) {
    // Static because it is returned by reference and has to outlive the call.
    static const std::string none;
    const auto& layers = Get().layers;
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer] : none;
}

bool Layers::IsTag(std::string_view tag) {
    const auto& tags = Get().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // With layers Default and Water, asking for Water finds index 1 and sets mask 2; the -1 of
        // an unknown name must not reach the shift.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

const std::vector<std::string>& Layers::LayerNames() { return Get().layers; }
const std::vector<std::string>& Layers::Tags() { return Get().tags; }

}  // namespace Engine
