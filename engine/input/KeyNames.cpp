/*
 * Translates between keys and their names through a single table, so parsing, naming and the list
 * in error messages agree.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

// Too many rows do not compile, but too few do, leaving entries with an empty name. Row order is
// the order KnownKeyNames lists.
constexpr std::array<std::pair<Key, std::string_view>, kKeyCount> kKeyNames{{
    {Key::Escape, "Escape"},
    {Key::F11, "F11"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::A, "A"},
    {Key::D, "D"},
    {Key::M, "M"},
}};

}  // namespace

std::string_view KeyName(Key key) {
    for (const auto& [value, name] : kKeyNames)
        if (value == key) return name;
    return "Unknown";
}

std::optional<Key> ParseKey(std::string_view name) {
    for (const auto& [value, keyName] : kKeyNames)
        if (keyName == name) return value;
    return std::nullopt;
}

std::string KnownKeyNames() {
    std::string names;
    for (const auto& [value, name] : kKeyNames) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace Engine
