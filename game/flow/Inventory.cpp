#include "game/flow/Inventory.h"

#include <cfenv>
#include <cmath>

#include "game/toolkit/Prefs.h"

namespace _Game::Persistent {

using _Tools::Helpers::Prefs;

float Inventory::RoundToOneDecimal(float amount) {
    // Scale, round half to even in the default rounding mode, scale back: the rounding of the
    // platform this schema came from.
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
