/*
 * Passes each log line synchronously to the registered sinks, in the order they were added, from
 * one list shared by the whole program.
 */
#include "engine/core/Log.h"

#include <utility>

namespace Engine {

namespace {
struct SinkList {
    std::vector<std::pair<int, LogSinks::Sink>> sinks;
    int nextId = 1;
};
SinkList& Sinks() {
    static SinkList list;
    return list;
}
}  // namespace

int LogSinks::Add(Sink sink) {
    SinkList& list = Sinks();
    list.sinks.emplace_back(list.nextId, std::move(sink));
    return list.nextId++;
}

void LogSinks::Remove(int id) {
    auto& sinks = Sinks().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void LogSinks::Write(LogLevel level, std::string_view message) {
    // A sink must not add or remove sinks while it runs, as that can invalidate this loop's
    // iterators.
    for (const auto& [id, sink] : Sinks().sinks) sink(level, message);
}

LogCounter::LogCounter()
    : _id(LogSinks::Add([this](LogLevel level, std::string_view) { ++_counts[static_cast<int>(level)]; })) {}

// The sink holds this counter's address, so it must not outlive it.
LogCounter::~LogCounter() { LogSinks::Remove(_id); }

}  // namespace Engine
