#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace App {

/// The zombies' and fences' figures for the report:
/// - "zombies": `spawned` (by spawners and presets), `alive` (walking now), `killed`, `waves`,
///   `rewards` (cash paid), and `killed_by` / `rewards_by` for each kill source;
/// - "fence": `index` of the model shown (null until the game has loaded) and `models`;
/// - "effects": for each pooled effect kind, `played` (taken from its pool) and `active`.
void AddZombieFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime);

}  // namespace App
