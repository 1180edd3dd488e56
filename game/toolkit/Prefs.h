#pragma once
#include <string_view>

namespace _Tools::Helpers {

/// The game's door to the persistent store (the engine's Store server). Without a store every
/// read gives its default and writes go nowhere, which is what a bare test scene wants.
struct Prefs {
    static int GetInt(std::string_view key, int defaultValue);
    /// A saved count, length, level or index, clamped into [min, max]: a value outside (a save
    /// edited by hand, or written by a faulty build) is said on the log and read as the nearest
    /// end, so nothing later counts down from a negative amount or up past the largest int.
    static int GetIntInRange(std::string_view key, int defaultValue, int min, int max);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace _Tools::Helpers
