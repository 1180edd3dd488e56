#include "engine/core/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine {

// Standard libraries without floating-point <charconv> (libc++ before 17, which the WebAssembly
// toolchain ships) fall back to the C library, whose only locale there is "C"; the results are
// the same text and the same correctly rounded values.
#if defined(__cpp_lib_to_chars)

std::optional<double> ReadDouble(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

char* WriteGeneral(char* first, char* last, double value, int precision) {
    auto [end, error] = std::to_chars(first, last, value, std::chars_format::general, precision);
    return error == std::errc() ? end : nullptr;
}

#else

std::optional<double> ReadDouble(std::string_view text) {
    // from_chars takes no leading space or plus sign, strtod does: refuse them first.
    if (text.empty() || text.front() == ' ' || text.front() == '+' || text.front() == '\t') return std::nullopt;
    const std::string copy(text);
    char* stop = nullptr;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

char* WriteGeneral(char* first, char* last, double value, int precision) {
    const int written = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", precision, value);
    return written >= 0 && written < last - first ? first + written : nullptr;
}

#endif

}  // namespace Engine
