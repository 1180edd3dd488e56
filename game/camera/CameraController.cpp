#include "game/camera/CameraController.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/DebugUtils.h"
#include "game/toolkit/Prefs.h"
#include "game/trains/TrackManager.h"

// After the camera itself (order 0) and after PanZoom, which measures its height band from the
// camera where the scene puts it, not from wherever a save places it.
RH_REGISTER_COMPONENT_ORDER(_Game::Player::CameraController, 10);

namespace _Game::Player {

using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::DebugUtils;
using _Tools::Helpers::Prefs;
using Helpers::ConstUtils;
using Managers::TrackManager;

void CameraController::Awake() {
    _camera = Engine::Camera::Main();
    _index = Prefs::GetInt(ConstUtils::CAMERA_ZOOM_INDEX, 0);
    // A save from a longer list of stages (or a damaged one) must not index past this list: keep
    // the nearest stage there is. The store keeps its value until the next stage is reached.
    const int last = _zoomOutPositions.empty() ? 0 : static_cast<int>(_zoomOutPositions.size()) - 1;
    if (_index < 0 || _index > last) {
        const int saved = _index;
        _index = _index < 0 ? 0 : last;
        DebugUtils::LogWarning("Saved CameraZoomIndex " + std::to_string(saved) + " is outside the " +
                               std::to_string(_zoomOutPositions.size()) + " zoom-out positions; using " +
                               std::to_string(_index));
    }
    if (Engine::Camera* camera = _camera.Get(); camera && !_zoomOutPositions.empty())
        camera->GetTransform().SetPosition(_zoomOutPositions[static_cast<std::size_t>(_index)]);
}

void CameraController::Start() {
    if (TrackManager* tracks = TrackManager::Instance();
        ComponentExtensions::IsNotNull(tracks, "TrackManager", nullptr))
        tracks->OnTrackAdded.Subscribe(this, &CameraController::TrackManager_OnTrackAdded);
}

void CameraController::OnDestroy() {
    // The camera stays where the move had brought it.
    if (Engine::Camera* camera = _camera.Get()) Engine::Tweens::Kill(camera->GetTransform());
}

void CameraController::TrackManager_OnTrackAdded() {
    if (_index + 1 >= static_cast<int>(_zoomOutPositions.size())) return;
    _index += 1;
    Prefs::SetInt(ConstUtils::CAMERA_ZOOM_INDEX, _index);
    if (Engine::Camera* camera = _camera.Get())
        Engine::Tweens::Move(camera->GetTransform(), _zoomOutPositions[static_cast<std::size_t>(_index)],
                             _transitionDuration);
}

}  // namespace _Game::Player
