#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace App {

/// What the player sees of the interface, for the report: `ui.buttons` (every control by its
/// object's name, shown or not, with its rect in --input screen pixels, origin bottom-left, and
/// for upgrade buttons their labels and alphas), `ui.panels` (shown or not) and `haptics`
/// (impacts asked for, by strength).
void AddUiFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime);

}  // namespace App
