#pragma once
#include <map>
#include <string>
#include <string_view>

namespace _Game::Persistent {

/// Item amounts (only "Cash" in this game), cached in memory and saved under the item's name.
struct Inventory {
    static inline std::map<std::string, float, std::less<>> _ItemDict;

    /// Reads the store (default 0), caches and returns the amount.
    static float GetItemValue(std::string_view item);
    static void SetItemValue(std::string_view item, float value);
    /// Adds to the cached amount, rounded to one decimal (ties to even), and saves it.
    static void AddItemValue(std::string_view item, float value);
    /// Subtracts from the cached amount, rounded likewise, and saves it.
    static void SubtractItemValue(std::string_view item, float value);
    static void ClearInventory() { _ItemDict.clear(); }

    /// The rounding of a changed amount: widened to 64 bits, brought to one decimal with ties to
    /// the even digit, narrowed back.
    static float RoundToOneDecimal(float amount);
};

}  // namespace _Game::Persistent
