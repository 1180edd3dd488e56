/*
 * Registers a log sink that prints warnings and errors to stderr, and removes it by its id on
 * destruction.
 */
#include "app/TerminalLog.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace App {

TerminalLog::TerminalLog()
    : _id(Engine::LogSinks::Add([](Engine::LogLevel level, std::string_view message) {
          if (level == Engine::LogLevel::Log) return;
          // A string_view need not end in a null, so its length is passed along.
          std::fprintf(stderr, "railhold: %s: %.*s\n", level == Engine::LogLevel::Error ? "error" : "warning",
                       static_cast<int>(message.size()), message.data());
      })) {}

TerminalLog::~TerminalLog() { Engine::LogSinks::Remove(_id); }

}  // namespace App
