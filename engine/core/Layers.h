#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The project's named physics layers (index = position, at most 32) and tags. Set once from the
/// project settings before any scene loads.
class Layers {
public:
    static void SetLayerNames(std::vector<std::string> names);
    static void SetTags(std::vector<std::string> tags);
    /// The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static bool IsTag(std::string_view tag);
    /// The mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static const std::vector<std::string>& LayerNames();
    static const std::vector<std::string>& Tags();
};

}  // namespace Engine
