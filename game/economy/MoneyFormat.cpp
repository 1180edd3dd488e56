#include "game/economy/MoneyFormat.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <stdexcept>

#include "engine/core/NumberText.h"

namespace _Game::Helpers {
namespace {
constexpr int kShownDigits = 7;
}

std::string FormatMoney(float value, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The general format with a precision picks fixed or scientific notation by the same exponent
    // rule and drops the same trailing zeros, whatever the locale.
    char buffer[32];
    char* const end = Engine::WriteGeneral(buffer, buffer + sizeof buffer, value, kShownDigits);
    std::replace(buffer, end, 'e', 'E');
    std::replace(buffer, end, '.', decimalSeparator);
    return std::string(buffer, end);
}

float RoundToShownDigits(double amount) {
    if (!std::isfinite(amount)) return static_cast<float>(amount);
    // Through the shown text itself, so the rounding is the format's own.
    char buffer[32];
    char* const end = Engine::WriteGeneral(buffer, buffer + sizeof buffer, amount, kShownDigits);
    return static_cast<float>(Engine::ReadDouble(std::string_view(buffer, static_cast<std::size_t>(end - buffer))).value());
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
