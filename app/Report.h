#pragma once
#include <string>

namespace Engine {
class Runtime;
class Store;
class LogCounter;
}  // namespace Engine

namespace App {

/// Writes what happened in a run as JSON: frames, game time, scenes opened, the time scale,
/// every saved key and the log lines per level.
void WriteReport(const std::string& path, const Engine::Runtime& runtime, const Engine::Store& store,
                 const Engine::LogCounter& log);

}  // namespace App
