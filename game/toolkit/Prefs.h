#pragma once
#include <string_view>

namespace _Tools::Helpers {

/// The game's door to the persistent store (the engine's Store server). Without a store every
/// read gives its default and writes go nowhere, which is what a bare test scene wants.
struct Prefs {
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace _Tools::Helpers
