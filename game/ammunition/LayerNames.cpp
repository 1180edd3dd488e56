/*
 * Folds a list of layer names into one bit mask, skipping unknown names so that the rest still
 * count; an empty list gives 0.
 */
#include "game/ammunition/LayerNames.h"

#include "engine/core/Layers.h"
#include "game/toolkit/DebugUtils.h"

namespace _Game::Ammunition {

uint32_t LayerMaskOf(const std::vector<std::string>& names, std::string_view owner) {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = Engine::Layers::NameToLayer(name);
        if (layer < 0) {
            _Tools::Helpers::DebugUtils::LogError(std::string(owner) + ": no physics layer named \"" + name +
                                                  "\"");
            continue;
        }
        // Layer 3 sets bit value 8; a name listed twice changes nothing, since the bits are ORed.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace _Game::Ammunition
