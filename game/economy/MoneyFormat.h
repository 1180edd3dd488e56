#pragma once
#include <string>

namespace _Game::Helpers {

/// Cash, prices and rewards as the player reads them: the general format with 7 significant
/// digits, trailing zeros dropped, no group separators, and scientific notation with an
/// upper-case, signed, two-digit exponent for large or tiny amounts (25, 0.5, 28.75,
/// 1.898438E+07), with `decimalSeparator` between the whole and the fraction.
std::string FormatMoney(float value, char decimalSeparator);
/// `amount` rounded to the significant digits FormatMoney shows, as the nearest float: what the
/// economy computes (a price times its increment, an income plus its step) is kept as the player
/// reads it, so float noise (3.993001 for 3 × 1.1³) never builds up or shows.
float RoundToShownDigits(double amount);
/// Prices and rewards: FormatMoney with '.' whatever the player's language.
std::string FormatMoney(float value);
/// The cash label: FormatMoney with the player's own decimal separator.
std::string FormatCash(float value);
/// The decimal separator of the player's locale (the environment's LC_NUMERIC / LANG), '.' when
/// it names none the system knows.
char PlayerDecimalSeparator();

}  // namespace _Game::Helpers
