/*
 * Gathers the camera part of the run's report from the live scenes. The main camera decides
 * whether there is a section at all; the stage controller and the pan component, looked up by type
 * among the scene roots, each add their own keys only when found. A reader of the report must
 * therefore take every key but the position as optional.
 */
#include "app/CameraFigures.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/graphics/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/PanZoom.h"

namespace App {

namespace {
nlohmann::ordered_json Point(const Engine::Vector3& v) { return {v.x, v.y, v.z}; }

template <class T>
T* FindFirst(const Engine::Runtime& runtime) {
    // The roots all add to one list, so with several matches the first root's wins.
    std::vector<T*> found;
    runtime.ForEachRoot([&](Engine::SceneObject& root) { root.GetComponentsInChildren(found); });
    return found.empty() ? nullptr : found.front();
}
}  // namespace

void AddCameraFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime) {
    const Engine::Camera* camera = Engine::Camera::Main();
    // Leaves the report untouched, so the key is absent rather than null.
    if (!camera) return;
    nlohmann::ordered_json figures;
    figures["position"] = Point(camera->GetTransform().GetPosition());
    if (const auto* controller = FindFirst<_Game::Player::CameraController>(runtime)) {
        nlohmann::ordered_json stages = nlohmann::ordered_json::array();
        for (const Engine::Vector3& p : controller->GetStagePositions()) stages.push_back(Point(p));
        figures["stages"] = stages;
        figures["stage"] = controller->GetIndex();
        const Engine::ScreenRect rect = controller->TracksOnScreen(), free = controller->GetFreeArea();
        // Both areas are written as corner then size, not as two corners: min (10, 20) with size
        // (300, 400) gives [10, 20, 300, 400].
        figures["field_on_screen"] = {{"rect", {rect.min.x, rect.min.y, rect.size.x, rect.size.y}},
                                      {"free", {free.min.x, free.min.y, free.size.x, free.size.y}}};
    }
    if (const auto* panZoom = FindFirst<_Game::Player::PanZoom>(runtime)) {
        figures["pan_bounds"] = {{"x_min", panZoom->GetPanningXMin()},
                                 {"x_max", panZoom->GetPanningXMax()},
                                 {"z_min", panZoom->GetPanningZMin()},
                                 {"z_max", panZoom->GetPanningZMax()}};
        figures["height_band"] = {{"low", panZoom->GetHeightLow()}, {"high", panZoom->GetHeightHigh()}};
    }
    report["camera"] = figures;
}

}  // namespace App
