#pragma once
#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Log, Warning, Error };

/// Where log lines go: sinks registered here receive every line (tests, the report); printing to
/// the terminal is a sink too.
class LogSinks {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int Add(Sink sink);
    static void Remove(int id);
    static void Write(LogLevel level, std::string_view message);
};

/// Counts lines per level while it lives.
class LogCounter {
public:
    LogCounter();
    ~LogCounter();
    int Count(LogLevel level) const { return _counts[static_cast<int>(level)]; }

private:
    int _id;
    int _counts[3] = {0, 0, 0};
};

}  // namespace Engine
