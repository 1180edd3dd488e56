#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace App {

/// The report's `sounds`: plays per sound name (also when nothing is heard), plays dropped at a
/// sound's limit, the device, the settings, and the music (playing or not, its level now).
void AddSoundFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime);

}  // namespace App
