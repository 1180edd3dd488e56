#pragma once
#include <string>

namespace Engine {
class Runtime;
class Store;
class LogCounter;
class FaultCounter;
struct FrameStats;
}  // namespace Engine

namespace App {

/// Writes what happened in a run as JSON: frames, game time, scenes opened, the time scale,
/// every saved key, the log lines per level, the faults met in play per counted kind and, when a
/// frame was drawn (`lastDrawn`), the draw calls and triangles of the last one.
void WriteReport(const std::string& path, const Engine::Runtime& runtime, const Engine::Store& store,
                 const Engine::LogCounter& log, const Engine::FaultCounter& faults,
                 const Engine::FrameStats* lastDrawn = nullptr);

}  // namespace App
