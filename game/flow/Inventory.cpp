#include "game/flow/Inventory.h"

#include <cfenv>
#include <cmath>

#include "game/toolkit/Prefs.h"

namespace _Game::Persistent {

using _Tools::Helpers::Prefs;

float Inventory::RoundToOneDecimal(float amount) {
    // Cash is kept to one decimal: the amount is scaled by ten in double precision, rounded to the
    // nearest whole number with ties to even (the default rounding mode, so 0.25 becomes 0.2 and
    // 0.75 becomes 0.8), and scaled back.
    double scaled = static_cast<double>(amount) * 10.0;
    scaled = std::nearbyint(scaled);
    return static_cast<float>(scaled / 10.0);
}

float Inventory::GetItemValue(std::string_view item) {
    const float value = Prefs::GetFloat(item, 0.0f);
    _ItemDict.insert_or_assign(std::string(item), value);
    return value;
}

void Inventory::SetItemValue(std::string_view item, float value) {
    _ItemDict.insert_or_assign(std::string(item), value);
    Prefs::SetFloat(item, value);
}

void Inventory::AddItemValue(std::string_view item, float value) {
    auto it = _ItemDict.find(item);
    const float amount = it == _ItemDict.end() ? value : RoundToOneDecimal(it->second + value);
    SetItemValue(item, amount);
}

void Inventory::SubtractItemValue(std::string_view item, float value) {
    auto it = _ItemDict.find(item);
    const float amount = it == _ItemDict.end() ? -value : RoundToOneDecimal(it->second - value);
    SetItemValue(item, amount);
}

}  // namespace _Game::Persistent
