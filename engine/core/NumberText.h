#pragma once
#include <optional>
#include <string_view>

namespace Engine {

/// Reads `text` whole as a decimal floating-point number in the C locale's form (the form JSON and
/// fmt write); nothing when it is not one. Locale-independent.
std::optional<double> ReadDouble(std::string_view text);

/// Writes `value` as printf's "%.<precision>g" does in the C locale (fixed or scientific by the
/// exponent, trailing zeros dropped) into [first, last); returns the end of what it wrote, or
/// nullptr when the buffer is too small. Locale-independent.
char* WriteGeneral(char* first, char* last, double value, int precision);

}  // namespace Engine
