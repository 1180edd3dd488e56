/*
 * Writes faults to the log sinks and adds the counted kinds to every living FaultCounter. A
 * counter enlists itself when built and leaves when destroyed, so overlapping counters each count
 * the same fault.
 */
#include "engine/core/Fault.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Engine {

namespace {
std::vector<FaultCounter*>& Counters() {
    static std::vector<FaultCounter*> counters;
    return counters;
}
}  // namespace

FaultCounter::FaultCounter() { Counters().push_back(this); }
FaultCounter::~FaultCounter() { std::erase(Counters(), this); }

void Fault::Count(FaultKind kind) {
    for (FaultCounter* counter : Counters()) ++counter->_counts[static_cast<int>(kind)];
}

void Fault::Scene(std::string_view message, LogLevel level) {
    // Returning before the count keeps scene faults at 0 in a release build.
    if (!kDevelopmentBuild) return;
    Count(FaultKind::Scene);
    LogSinks::Write(level, message);
}

void Fault::Player(std::string_view message, LogLevel level) {
    Count(FaultKind::Player);
    LogSinks::Write(level, message);
}

bool Fault::Check(bool holds, std::string_view message) {
    if (kDevelopmentBuild && !holds) {
        LogSinks::Write(LogLevel::Error, message);
        // The length is passed because a string_view need not end in a null.
        std::fprintf(stderr, "railhold: a development check failed: %.*s\n", static_cast<int>(message.size()),
                     message.data());
        std::abort();
    }
    return holds;
}

}  // namespace Engine
