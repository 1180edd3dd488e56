#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace App {

/// The camera's figures for the report, under "camera": the main camera's `position`, the
/// `stages` (zoom-out positions) and the `stage` reached, the `pan_bounds` of the camera's x and
/// z, and the `height_band` a pinch may reach (absolute heights). Without a main camera (scenes
/// other than the game) the section is left out.
void AddCameraFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime);

}  // namespace App
