#include "game/camera/PanZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"

// After the camera (order 0), so the main camera is there to find, and before the camera
// controller (order 10) puts the camera at a saved stage: the height band is measured from the
// camera where the scene puts it, the same for every save.
RH_REGISTER_COMPONENT_ORDER(_Game::Player::PanZoom, 5);

namespace _Game::Player {

using Engine::Input;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kMaxZoomPerFrame = 10.0f;
constexpr float kLowestHeight = 1.0f;
constexpr float kMinSquaredDistance = 9.9999994e-11f;

Vector2 ScreenSize() { return Vector2(Input::GetScreenWidth(), Input::GetScreenHeight()); }

// The signed angle in degrees from `a` to `b` about `axis`.
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    const float angle =
        lengths < 1e-15f ? 0.0f
                         : std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadiansToDegrees;
    return glm::dot(glm::cross(a, b), axis) >= 0.0f ? angle : -angle;
}
}  // namespace

void PanZoom::Awake() {
    _camera = Engine::Camera::Main();
    if (const Engine::Camera* camera = _camera.Get()) {
        cameraStartPosition = camera->GetTransform().GetPosition();
        _stages = camera->GetSceneObject().GetComponent<CameraController>();
    }
}

float PanZoom::BandCentre() const {
    // The stages are framed for the window: the band goes with them.
    const CameraController* stages = _stages.Get();
    return stages && !stages->GetStagePositions().empty() ? stages->GetStagePositions().front().y
                                                          : cameraStartPosition.y;
}

Vector3 PanZoom::PlanePosition(Vector2 screenPosition) const {
    const Engine::Camera* camera = _camera.Get();
    const Vector2 screen = ScreenSize();
    if (!camera || screen.x <= 0 || screen.y <= 0) return Vector3(0.0f);
    const Engine::Ray ray = camera->ScreenPointToRay(screenPosition, screen);
    float enter = 0.0f;
    return Plane.Raycast(ray, enter) ? ray.GetPoint(enter) : Vector3(0.0f);
}

Vector3 PanZoom::PlanePositionDelta(const Touch& touch) const {
    if (touch.phase != TouchPhase::Moved) return Vector3(0.0f);
    const Engine::Camera* camera = _camera.Get();
    const Vector2 screen = ScreenSize();
    if (!camera || screen.x <= 0 || screen.y <= 0) return Vector3(0.0f);
    const Engine::Ray before = camera->ScreenPointToRay(touch.position - touch.deltaPosition, screen);
    const Engine::Ray now = camera->ScreenPointToRay(touch.position, screen);
    float enterBefore = 0.0f, enterNow = 0.0f;
    if (!Plane.Raycast(before, enterBefore) || !Plane.Raycast(now, enterNow)) return Vector3(0.0f);
    return before.GetPoint(enterBefore) - now.GetPoint(enterNow);
}

void PanZoom::Update() {
    const int touches = Input::GetTouchCount();
    if (touches == 0 || !_camera) return;
    Plane = Engine::Plane(GetTransform().Up(), GetTransform().GetPosition());
    // A finger the interface took (it went down on a button or a panel) is the interface's until
    // it lifts, wherever it moves.
    const Touch first = Input::GetTouch(0);
    const bool firstIsInterface = Engine::UiEventSystem::IsTouchOnInterface(first.fingerId);
    if (!firstIsInterface) Pan(first);
    if (touches < 2) return;
    const Touch second = Input::GetTouch(1);
    if (!firstIsInterface && !Engine::UiEventSystem::IsTouchOnInterface(second.fingerId))
        Pinch(first, second);
}

void PanZoom::Pan(const Touch& touch) {
    Engine::Transform& camera = _camera->GetTransform();
    const Vector3 delta = PlanePositionDelta(touch);
    const Vector3 before = camera.GetPosition();
    if (touch.phase == TouchPhase::Moved)
        camera.Translate(delta * _panSpeedDecrementFactor, Engine::Space::World);
    // A pan past the rectangle is undone whole rather than stopped on the edge; the edge itself
    // is allowed.
    Vector3 now = camera.GetPosition();
    if (now.x > _panningXMax || now.x < _panningXMin) camera.SetPosition(before);
    now = camera.GetPosition();
    if (now.z > _panningZMax || now.z < _panningZMin) camera.SetPosition(before);
}

void PanZoom::Pinch(const Touch& first, const Touch& second) {
    Engine::Transform& camera = _camera->GetTransform();
    const Vector3 p1 = PlanePosition(first.position);
    const Vector3 p2 = PlanePosition(second.position);
    const Vector3 p1b = PlanePosition(first.position - first.deltaPosition);
    const Vector3 p2b = PlanePosition(second.position - second.deltaPosition);
    const float zoom = glm::distance(p1, p2) / glm::distance(p1b, p2b);
    // A finger that jumps (or two fingers on one spot) gives a factor nobody pinched: skip the
    // frame, twist and all.
    if (zoom == 0.0f || zoom > kMaxZoomPerFrame || std::isnan(zoom)) return;

    // Slide along the line through the ground under the first finger: that point stays put on
    // the screen while the camera nears or leaves the ground.
    const Vector3 before = camera.GetPosition();
    camera.SetPosition(p1 + (before - p1) * (1.0f / zoom));
    if (camera.GetPosition().y > GetHeightHigh()) camera.SetPosition(before);
    const float height = camera.GetPosition().y;
    if (height < GetHeightLow() || height <= kLowestHeight)
        camera.SetPosition(before);

    if (_canRotate && glm::dot(p2b - p2, p2b - p2) >= kMinSquaredDistance) Twist(p1, p2, p1b, p2b);
}

void PanZoom::Twist(const Vector3& p1, const Vector3& p2, const Vector3& p1b, const Vector3& p2b) {
    _camera->GetTransform().RotateAround(p1, Plane.normal, SignedAngle(p2 - p1, p2b - p1b, Plane.normal));
}

}  // namespace _Game::Player
