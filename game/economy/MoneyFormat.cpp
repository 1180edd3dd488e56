#include "game/economy/MoneyFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <stdexcept>

namespace _Game::Helpers {

std::string FormatMoney(float value, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars is locale-independent, and its general format with a precision picks fixed or
    // scientific notation by the same exponent rule and drops the same trailing zeros.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::replace(buffer, result.ptr, 'e', 'E');
    std::replace(buffer, result.ptr, '.', decimalSeparator);
    return std::string(buffer, result.ptr);
}

std::string FormatMoney(float value) { return FormatMoney(value, '.'); }

std::string FormatCash(float value) { return FormatMoney(value, PlayerDecimalSeparator()); }

char PlayerDecimalSeparator() {
    static const char separator = [] {
        try {
            return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        } catch (const std::runtime_error&) {
            return '.';  // a LANG the system has no locale for
        }
    }();
    return separator;
}

}  // namespace _Game::Helpers
