#include "game/toolkit/DebugUtils.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace _Tools::Helpers {

namespace {
#ifdef RH_DEVELOPMENT
// Warnings and errors go to the log sinks only: the game's terminal sink prints every one of them,
// the engine's as well as these, in every build.
void Emit(Engine::LogLevel level, const Engine::Color& color, std::string_view message) {
    if (level != Engine::LogLevel::Log || !DebugUtils::_IsTerminalEchoEnabled) {
        Engine::LogSinks::Write(level, message);
        return;
    }
    static const bool colourful = isatty(fileno(stderr)) != 0;
    if (colourful) {
        auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
        std::fprintf(stderr, "\x1b[38;2;%d;%d;%dm%.*s\x1b[0m\n", channel(color.r), channel(color.g), channel(color.b),
                     static_cast<int>(message.size()), message.data());
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    Engine::LogSinks::Write(level, message);
}
#else
void Emit(Engine::LogLevel, const Engine::Color&, std::string_view) {}
#endif
}  // namespace

void DebugUtils::Log(std::string_view message) {
    if (_IsLogEnabled) Emit(Engine::LogLevel::Log, _LogColor, message);
}
void DebugUtils::LogWarning(std::string_view message) {
    if (_IsWarningEnabled) Emit(Engine::LogLevel::Warning, _WarningColor, message);
}
void DebugUtils::LogError(std::string_view message) {
    if (_IsErrorEnabled) Emit(Engine::LogLevel::Error, _ErrorColor, message);
}

}  // namespace _Tools::Helpers
