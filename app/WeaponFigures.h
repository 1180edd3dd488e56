#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace App {

/// The tower weapon and the bullets for the report: the model shown and how many there are,
/// whether the tower spins, whether its base shows, volleys and shots per weapon class since
/// start, and the bullets in flight.
void AddWeaponFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime);

}  // namespace App
