#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace App {

/// The report's `train_parts`: for every train category, its active parts, engine first, each
/// with its distance along the track and whether its trail shows, as the live game has them.
void AddTrainFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime);

}  // namespace App
