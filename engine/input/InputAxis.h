#pragma once
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// A named axis driven by keys: -1 while a negative key is held, +1 while a positive one is,
/// 0 with neither or both.
struct InputAxis {
    std::string name;
    std::vector<Key> negative;
    std::vector<Key> positive;

    /// Builds an axis from key names as the project settings write them ("Left", "A", ...).
    /// Throws std::invalid_argument naming the axis and the unknown key.
    static InputAxis FromKeyNames(std::string name, const std::vector<std::string>& negative,
                                  const std::vector<std::string>& positive);
};

}  // namespace Engine
