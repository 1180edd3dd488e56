#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PlatformEvent.h"

namespace Engine {

/// How many keys the platform reports; a Key's value indexes tables of this size.
inline constexpr int kKeyCount = 7;
static_assert(static_cast<int>(Key::M) + 1 == kKeyCount,
              "a key was added: update kKeyCount and the key names");

/// The key's name as data files write it: "Escape", "F11", "Left", "Right", "A", "D", "M".
std::string_view KeyName(Key key);
/// The key of that name (exact case), or nothing.
std::optional<Key> ParseKey(std::string_view name);
/// Every key name, comma separated, for error messages.
std::string KnownKeyNames();

}  // namespace Engine
