#pragma once
#include <string>

namespace _Game::Helpers {

/// Cash, prices and rewards as the player reads them: the general format with 7 significant
/// digits, '.' as the decimal point whatever the locale, trailing zeros dropped, and scientific
/// notation with an upper-case, two-digit exponent for large or tiny amounts
/// (25, 0.5, 28.75, 1.898438E+07).
std::string FormatMoney(float value);

}  // namespace _Game::Helpers
