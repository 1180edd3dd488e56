#include "game/camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fault.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/Prefs.h"
#include "game/trains/TrackManager.h"

// After the camera itself (order 0) and after PanZoom, which measures its height band from the
// camera where the scene puts it, not from wherever a save places it.
RH_REGISTER_COMPONENT_ORDER(_Game::Player::CameraController, 10);

namespace _Game::Player {

using _Tools::Extensions::ComponentExtensions;
using _Tools::Helpers::Prefs;
using Engine::ScreenRect;
using Engine::Vector2;
using Engine::Vector3;
using Helpers::ConstUtils;
using Managers::TrackManager;

namespace {
// Points taken around each track, and the margin's four directions about each.
constexpr int kPointsPerTrack = 48;
const Vector3 kMarginDirections[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
// The framing converges in a handful of steps; past these it is as close as floats get.
constexpr int kMostFramingSteps = 60;
constexpr float kNearest = 0.5f;

// Calls `f` with every point of the first `stage` + 1 tracks the framing keeps in view: points
// around each track and the margin about each of them.
template <class F>
void ForEachTrackPoint(const std::vector<Engine::Ref<Engine::Path>>& tracks, int stage, float margin, F&& f) {
    for (int track = 0; track <= stage && track < static_cast<int>(tracks.size()); ++track) {
        const Engine::Path* path = tracks[static_cast<std::size_t>(track)].Get();
        if (!path) continue;
        const float length = path->GetLength();
        for (int k = 0; k < kPointsPerTrack; ++k) {
            const Vector3 at = path->GetPointAtDistance(length * static_cast<float>(k) / kPointsPerTrack);
            for (const Vector3& direction : kMarginDirections) f(at + direction * margin);
        }
    }
}

Vector2 ScreenSize() {
    return {static_cast<float>(Engine::Input::GetScreenWidth()), static_cast<float>(Engine::Input::GetScreenHeight())};
}
}  // namespace

void CameraController::Awake() {
    _camera = Engine::Camera::Main();
    _index = Prefs::GetInt(ConstUtils::CAMERA_ZOOM_INDEX, 0);
    // A save from a longer list of stages (or a damaged one) must not index past this list: keep
    // the nearest stage there is. The store keeps its value until the next stage is reached.
    const int last = _stageTracks.empty() ? 0 : static_cast<int>(_stageTracks.size()) - 1;
    if (_index < 0 || _index > last) {
        const int saved = _index;
        _index = _index < 0 ? 0 : last;
        Engine::Fault::Player("Saved CameraZoomIndex " + std::to_string(saved) + " is outside the " +
                              std::to_string(_stageTracks.size()) + " stages; using " +
                              std::to_string(_index));
    }
    if (Engine::Camera* camera = _camera.Get()) _rotation = camera->GetTransform().GetRotation();
    _stagePositions.resize(_stageTracks.size());
    _free.Update(Engine::Runtime::Current(), ScreenSize());
    Frame();
    if (Engine::Camera* camera = _camera.Get(); camera && !_stagePositions.empty())
        camera->GetTransform().SetPosition(_stagePositions[static_cast<std::size_t>(_index)]);
}

void CameraController::Start() {
    if (TrackManager* tracks = TrackManager::Instance();
        ComponentExtensions::IsNotNull(tracks, "TrackManager", nullptr))
        tracks->OnTrackAdded.Subscribe(this, &CameraController::TrackManager_OnTrackAdded);
}

void CameraController::LateUpdate() {
    const Vector2 screen = ScreenSize();
    const bool freeChanged = _free.Update(Engine::Runtime::Current(), screen);
    if (FirstTrackOpen() != _firstTrackOpen) {
        // The first track has come into view: its stage now frames the track, not the empty field.
        Frame();
        if (Engine::Camera* camera = _camera.Get(); camera && !_stagePositions.empty())
            Engine::Tweens::Move(camera->GetTransform(), _stagePositions[static_cast<std::size_t>(_index)],
                                 _transitionDuration);
        return;
    }
    if (!freeChanged && screen == _screen) return;
    // A new window shape or interface: frame the stage reached again, at once.
    Frame();
    if (Engine::Camera* camera = _camera.Get(); camera && !_stagePositions.empty()) {
        Engine::Tweens::Kill(camera->GetTransform());
        camera->GetTransform().SetPosition(_stagePositions[static_cast<std::size_t>(_index)]);
    }
}

void CameraController::OnDestroy() {
    // The camera stays where the move had brought it.
    if (Engine::Camera* camera = _camera.Get()) Engine::Tweens::Kill(camera->GetTransform());
}

void CameraController::TrackManager_OnTrackAdded() {
    if (_index + 1 >= static_cast<int>(_stageTracks.size())) return;
    _index += 1;
    Prefs::SetInt(ConstUtils::CAMERA_ZOOM_INDEX, _index);
    if (Engine::Camera* camera = _camera.Get())
        Engine::Tweens::Move(camera->GetTransform(), _stagePositions[static_cast<std::size_t>(_index)],
                             _transitionDuration);
}

bool CameraController::FirstTrackOpen() const {
    const Engine::Path* first = _stageTracks.empty() ? nullptr : _stageTracks.front().Get();
    return first && first->GetSceneObject().IsActiveInHierarchy();
}

float CameraController::MarginOf(int stage) const {
    return stage == 0 && !_firstTrackOpen ? _emptyFieldMargin : _trackMargin;
}

void CameraController::Frame() {
    _screen = ScreenSize();
    _firstTrackOpen = FirstTrackOpen();
    const Engine::Camera* camera = _camera.Get();
    if (!camera) return;
    Vector3 from = camera->GetTransform().GetPosition();
    for (std::size_t stage = 0; stage < _stageTracks.size(); ++stage) {
        _stagePositions[stage] = FrameStage(static_cast<int>(stage), from);
        from = _stagePositions[stage];
    }
}

bool CameraController::Bounds(int stage, const Vector3& position, ScreenRect& rect, float& depth) const {
    const Engine::Camera* camera = _camera.Get();
    if (!camera || _screen.x <= 0 || _screen.y <= 0) return false;
    const float focal = 0.5f * _screen.y / std::tan(glm::radians(camera->GetFieldOfView()) * 0.5f);
    const Engine::Quaternion toCamera = glm::conjugate(_rotation);
    Vector2 low(1e30f), high(-1e30f);
    float depths = 0.0f;
    int points = 0;
    bool behind = false;
    auto take = [&](const Vector3& at) {
        const Vector3 q = toCamera * (at - position);
        if (q.z < kNearest) {
            behind = true;
            return;
        }
        const Vector2 pixel = 0.5f * _screen + Vector2(q.x, q.y) * (focal / q.z);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
        depths += q.z;
        ++points;
    };
    ForEachTrackPoint(_stageTracks, stage, MarginOf(stage), take);
    if (points == 0) return false;
    for (const Vector3& at : _alsoFramed) take(at);
    if (behind) return false;
    rect = {low, high - low};
    depth = depths / static_cast<float>(points);
    return true;
}

Vector3 CameraController::FrameStage(int stage, Vector3 position) const {
    const Engine::Camera* camera = _camera.Get();
    const ScreenRect& free = _free.Get();
    if (!camera || free.size.x <= 0 || free.size.y <= 0) return position;
    const Vector3 forward = _rotation * Vector3(0, 0, 1), right = _rotation * Vector3(1, 0, 0),
                  up = _rotation * Vector3(0, 1, 0);
    const float perPixelAtUnitDepth = 2.0f * std::tan(glm::radians(camera->GetFieldOfView()) * 0.5f) / _screen.y;
    for (int step = 0; step < kMostFramingSteps; ++step) {
        ScreenRect rect;
        float depth = 0.0f;
        if (!Bounds(stage, position, rect, depth)) {
            position -= forward * 10.0f;  // some of it behind the camera: back off and look again
            continue;
        }
        // Grow or shrink the picture to fill the free area's tighter side, and slide it to the
        // free area's centre: both scale with the depth of what is framed.
        const float scale = std::max(rect.size.x / (_fill * free.size.x), rect.size.y / (_fill * free.size.y));
        const Vector2 shift = free.Center() - rect.Center();
        position -= (right * shift.x + up * shift.y) * (perPixelAtUnitDepth * depth);
        position += forward * (depth - depth * scale);
        if (std::abs(scale - 1.0f) < 1e-5f && glm::length(shift) < 0.01f) break;
    }
    return position;
}

ScreenRect CameraController::TracksOnScreen() const {
    const Engine::Camera* camera = _camera.Get();
    const Vector2 screen = ScreenSize();
    Vector2 low(1e30f), high(-1e30f);
    if (!camera || _stageTracks.empty()) return {};
    ForEachTrackPoint(_stageTracks, _index, MarginOf(_index), [&](const Vector3& at) {
        const Vector3 pixel = camera->WorldToScreenPoint(at, screen);
        low = glm::min(low, Vector2(pixel));
        high = glm::max(high, Vector2(pixel));
    });
    return {low, high - low};
}

}  // namespace _Game::Player
