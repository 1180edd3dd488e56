/*
 * Turns a held left-button drag into walking. While control is enabled, each update measures the
 * pointer against an anchor set on the press, blends the drag's direction into a smoothed heading,
 * turns the object part of the way toward it and steps forward if a ray finds ground. The heading
 * outlives a release, so the next drag blends on from it.
 */
#include "game/controllers/JoystickController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/flow/GameManager.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/DebugUtils.h"

RH_REGISTER_COMPONENT(_Game::Controllers::JoystickController);

namespace _Game::Controllers {

using _Tools::Extensions::ComponentExtensions;
using Engine::Input;
using Engine::MouseButton;
using Engine::Vector3;
using Managers::GameManager;

namespace {
constexpr float kMinSquaredHeading = 9.9999994e-11f;
constexpr float kAlignedDot = 0.999999f;
}  // namespace

void JoystickController::Start() {
    for (const std::string& layer : _groundLayerMask) {
        const int index = Engine::Layers::NameToLayer(layer);
        // Each known layer sets one bit, so index 3 adds 8 to the mask; an unknown name is logged
        // and adds nothing.
        if (index < 0)
            _Tools::Helpers::DebugUtils::LogError("JoystickController: no physics layer named " + layer);
        else
            _groundMask |= 1u << index;
    }
    if (GameManager* game = GameManager::Instance();
        ComponentExtensions::IsNotNull(game, "GameManager", nullptr))
        game->OnLevelStart.Subscribe(this, &JoystickController::GameManager_OnLevelStart);
}

void JoystickController::Update() {
    if (_canControl) HandleControl();
}

void JoystickController::HandleControl() {
    const Engine::Vector2 pointer = Input::GetMousePosition();
    _currentPosition = Vector3(pointer.x, pointer.y, 0.0f);
    if (Input::GetMouseButtonDown(MouseButton::Left)) _startPosition = _currentPosition;

    if (Input::GetMouseButton(MouseButton::Left)) {
        // Measured in the pointer's units. With the default sensitivity of 1000, a drag of 1250
        // scales the anchor's offset by 0.8, leaving it 1000 behind.
        const float drag = glm::distance(_currentPosition, _startPosition);
        if (drag > _turnThreshold) {
            _canMove = true;
            // A drag longer than the sensitivity pulls the anchor along behind the pointer, along
            // the drag itself, so turning back needs no more than the sensitivity's length and a
            // fast first swipe keeps its direction.
            if (drag > _sensitivity)
                _startPosition =
                    _currentPosition + (_startPosition - _currentPosition) * (_sensitivity / drag);
            const Vector3 towardAnchor = _startPosition - _currentPosition;
            const float length = glm::length(towardAnchor);
            const Vector3 unit = length > 0.00001f ? towardAnchor / length : Vector3(0.0f);
            _currentDirection = -unit;
            const float t = _positionSmoothingFactor;  // 0 to 1, as its declaration refuses others
            // Screen y feeds world z. At a factor of 0.5, a heading x of 0 drawn toward 1 becomes
            // 0.5, then 0.75 on the next frame.
            _direction.x += (_currentDirection.x - _direction.x) * t;
            _direction.z += (_currentDirection.y - _direction.z) * t;
            _direction.y = 0.0f;
        } else {
            _canMove = false;
        }

        Engine::Transform& transform = GetTransform();
        // A reversed drag can cancel the heading: 1 blended halfway toward -1 gives 0, which has
        // no direction to face, so the rotation is kept for that frame.
        if (glm::dot(_direction, _direction) >= kMinSquaredHeading && _canMove) {
            const Engine::Quaternion target = Engine::Math::LookRotation(_direction, Engine::Math::Up);
            const Engine::Quaternion rotation = transform.GetRotation();
            if (glm::dot(rotation, target) <= kAlignedDot) {
                const Engine::Quaternion spin =
                    Engine::Math::AngleAxis(360.0f * Engine::Time::SmoothDeltaTime(), Engine::Math::Up);
                // The default factor of 0.25 covers a quarter of the arc per frame, so large turns
                // start fast and ease off.
                transform.SetRotation(glm::slerp(rotation, target * spin, _rotationSmoothingFactor));
            }
        }
        // It walks where it faces, not where the finger points, and only with ground below.
        if (_canMove && GroundBelow())
            transform.SetPosition(transform.GetPosition() +
                                  transform.Forward() * (_speed * Engine::Time::DeltaTime()));
    }
    // Without this, CanMove would go on reporting the last held frame after the release.
    if (Input::GetMouseButtonUp(MouseButton::Left)) _canMove = false;
}

bool JoystickController::GroundBelow() const {
    const Engine::Transform* origin = _rayOrigin.Get();
    // With no ray origin set, the object still turns but never walks.
    if (!origin) return false;
    Engine::RaycastHit hit;
    return Engine::Physics::Raycast(origin->GetPosition(), -Engine::Math::Up, _rayDistance, _groundMask,
                                    false, hit);
}

}  // namespace _Game::Controllers
