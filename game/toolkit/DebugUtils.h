#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace _Tools::Helpers {

/// The game's logging: three levels, each with an on/off flag and a colour. Warnings and errors
/// are scene faults (`Engine::Fault::Scene`): written and counted in development builds, where the
/// terminal prints them, dropped in release builds. Plain log messages are development messages
/// only: they reach the log sinks (the report counts them) and, while _IsTerminalEchoEnabled is
/// set, print to stderr, coloured on a terminal. Callers compose their messages in every build.
struct DebugUtils {
    static inline bool _IsLogEnabled = true;
    static inline bool _IsWarningEnabled = true;
    static inline bool _IsErrorEnabled = true;
    static inline bool _IsTerminalEchoEnabled = false;
    static inline Engine::Color _LogColor{1, 1, 1, 1};
    static inline Engine::Color _WarningColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static inline Engine::Color _ErrorColor{1, 0, 0, 1};

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    static void UpdateLogStatus(bool isEnabled) { _IsLogEnabled = isEnabled; }
    static void UpdateWarningStatus(bool isEnabled) { _IsWarningEnabled = isEnabled; }
    static void UpdateErrorStatus(bool isEnabled) { _IsErrorEnabled = isEnabled; }
    static void UpdateLogColor(const Engine::Color& color) { _LogColor = color; }
    static void UpdateWarningColor(const Engine::Color& color) { _WarningColor = color; }
    static void UpdateErrorColor(const Engine::Color& color) { _ErrorColor = color; }
};

}  // namespace _Tools::Helpers
