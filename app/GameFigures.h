#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace App {

/// The game's own figures for the report: cash, purchases per upgrade (over the save's life),
/// train lengths by category (engine included), active train parts, open tracks (the starting
/// track counts as one) and merges carried out in this run.
void AddGameFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime);

}  // namespace App
