/*
 * Turns lists of key names into the keys of an axis; the first name ParseKey does not know ends
 * the work with an exception, so an axis is built whole or not at all.
 */
#include "engine/input/InputAxis.h"

#include <stdexcept>

#include "engine/input/KeyNames.h"

namespace Engine {
namespace {

std::vector<Key> ToKeys(const std::string& axis, const std::vector<std::string>& names) {
    std::vector<Key> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) {
        const std::optional<Key> key = ParseKey(name);
        if (!key)
            throw std::invalid_argument("input axis \"" + axis + "\": unknown key \"" + name +
                                        "\" (known keys: " + KnownKeyNames() + ")");
        keys.push_back(*key);
    }
    return keys;
}

}  // namespace

InputAxis InputAxis::FromKeyNames(std::string name, const std::vector<std::string>& negative,
                                  const std::vector<std::string>& positive) {
    InputAxis axis;
    axis.negative = ToKeys(name, negative);
    axis.positive = ToKeys(name, positive);
    // Moved last, since both ToKeys calls need the name for their error text.
    axis.name = std::move(name);
    return axis;
}

}  // namespace Engine
