/*
 * Gathers streamed characters into a line and reports it at its newline, so an empty line also
 * counts as a fault.
 */
#include "engine/core/FaultStream.h"

namespace Engine {

FaultStream::FaultStream(FaultKind kind, LogLevel level) : std::ostream(&_lines), _lines(kind, level) {}

// No put area is set, so every character arrives here.
FaultStream::Lines::int_type FaultStream::Lines::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) != '\n') {
        _line.push_back(traits_type::to_char_type(c));
        return c;
    }
    if (_kind == FaultKind::Player)
        Fault::Player(_line, _level);
    else
        Fault::Scene(_line, _level);
    _line.clear();
    return c;
}

}  // namespace Engine
