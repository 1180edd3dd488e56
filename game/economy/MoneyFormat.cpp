#include "game/economy/MoneyFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace _Game::Helpers {

std::string FormatMoney(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars is locale-independent, and its general format with a precision picks fixed or
    // scientific notation by the same exponent rule and drops the same trailing zeros.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::replace(buffer, result.ptr, 'e', 'E');
    return std::string(buffer, result.ptr);
}

}  // namespace _Game::Helpers
