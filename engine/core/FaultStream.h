#pragma once
#include <ostream>
#include <streambuf>
#include <string>

#include "engine/core/Fault.h"

namespace Engine {

/// A stream for servers that write their faults as text lines (the store, the renderer), so that
/// what they write is met as a fault of one kind: each line written is one fault.
class FaultStream final : public std::ostream {
public:
    /// `kind` is Scene or Player.
    explicit FaultStream(FaultKind kind, LogLevel level = LogLevel::Warning);
    FaultStream(const FaultStream&) = delete;
    FaultStream& operator=(const FaultStream&) = delete;

private:
    class Lines final : public std::streambuf {
    public:
        Lines(FaultKind kind, LogLevel level) : _kind(kind), _level(level) {}

    protected:
        int_type overflow(int_type c) override;

    private:
        FaultKind _kind;
        LogLevel _level;
        std::string _line;
    };
    Lines _lines;
};

}  // namespace Engine
