#include "game/toolkit/DebugUtils.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/Fault.h"

namespace _Tools::Helpers {

// Warnings and errors are scene faults: the engine's fault policy writes and counts them in
// development builds, where the terminal prints them, and drops them in release builds.
void DebugUtils::Log(std::string_view message) {
    if (!Engine::kDevelopmentBuild || !_IsLogEnabled) return;
    if (_IsTerminalEchoEnabled) {
        static const bool colourful = isatty(fileno(stderr)) != 0;
        auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
        if (colourful)
            std::fprintf(stderr, "\x1b[38;2;%d;%d;%dm%.*s\x1b[0m\n", channel(_LogColor.r), channel(_LogColor.g),
                         channel(_LogColor.b), static_cast<int>(message.size()), message.data());
        else
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    Engine::LogSinks::Write(Engine::LogLevel::Log, message);
}
void DebugUtils::LogWarning(std::string_view message) {
    if (_IsWarningEnabled) Engine::Fault::Scene(message, Engine::LogLevel::Warning);
}
void DebugUtils::LogError(std::string_view message) {
    if (_IsErrorEnabled) Engine::Fault::Scene(message, Engine::LogLevel::Error);
}

}  // namespace _Tools::Helpers
