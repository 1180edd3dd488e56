/*
 * Turns keyboard and touch input into a sideways local position and a lean of the model. Once the
 * level-start event enables control, Update runs the keyboard pass and then the touch pass each
 * frame. Both write the same local x, so a finger move in a frame overrides the keyboard's. They
 * share _isTouchActive, which the touch pass sets and the keyboard pass reads on the next frame.
 */
#include "game/controllers/RunnerController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ConstUtils.h"
#include "game/flow/GameManager.h"
#include "game/toolkit/ComponentExtensions.h"
#include "game/toolkit/DebugUtils.h"

RH_REGISTER_COMPONENT(_Game::Controllers::RunnerController);

namespace _Game::Controllers {

using _Tools::Extensions::ComponentExtensions;
using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector3;
using Helpers::ConstUtils;
using Managers::GameManager;

void RunnerController::Start() {
    if (GameManager* game = GameManager::Instance();
        ComponentExtensions::IsNotNull(game, "GameManager", nullptr))
        game->OnLevelStart.Subscribe(this, &RunnerController::GameManager_OnLevelStart);
}

// The model is a separate reference, so a lean still running on it is stopped here explicitly.
void RunnerController::OnDestroy() {
    if (Engine::Transform* model = _modelToRotate.Get()) Engine::Tweens::Kill(*model);
}

void RunnerController::Update() {
    if (_canControl) HandleControl();
}

void RunnerController::HandleControl() {
    HandleKeyboardControl();
    HandleTouchControl();
}

void RunnerController::HandleKeyboardControl() {
    Engine::Transform& transform = GetTransform();
    Vector3 local = transform.GetLocalPosition();
    // Starts from the transform's current x, not from _xPosition. With the default speed of 3, a
    // full axis over 0.02 s shifts 0.06, so 1.98 would become 2.04 and is held at 2.
    local.x = std::clamp(local.x + Input::GetAxis("Horizontal") * _keyboardSpeed * Engine::Time::DeltaTime(),
                         -_horizontalRange, _horizontalRange);
    transform.SetLocalPosition(local);
    // While a finger is down the finger leans the model: without a keyboard the axis reads 0 every
    // frame, and straightening up on it would undo every lean of the finger.
    if (!_isTouchActive)
        HandleRotation(Input::GetAxis("Horizontal"), ConstUtils::KEYBOARD_ROTATION_THRESHOLD);
}

void RunnerController::HandleTouchControl() {
    const int touches = Input::GetTouchCount();
    const float screenWidth = static_cast<float>(Input::GetScreenWidth());
    for (int i = 0; i < touches; ++i) {
        const Engine::Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                _isTouchActive = true;
                break;
            case TouchPhase::Moved: {
                // The move counts as a share of the screen's width, so the lane feels the same on
                // every screen.
                const float dx = touch.deltaPosition.x;
                // Leaves the switch, not the loop, so later touches are still handled. Dividing by
                // a zero width could give NaN, which clamp passes through and _xPosition would
                // then keep.
                if (screenWidth <= 0.0f) break;
                // _touchSpeed is a divisor, so it must stay above 0, and a larger value gives
                // smaller steps. At the default 0.1, a move of 100 pixels on a 1000-pixel screen
                // in a 0.02 s frame adds 0.02 * 0.1 / 0.1 = 0.02.
                _xPosition =
                    std::clamp(_xPosition + (Engine::Time::DeltaTime() * (dx / screenWidth)) / _touchSpeed,
                               -_horizontalRange, _horizontalRange);
                Engine::Transform& transform = GetTransform();
                Vector3 local = transform.GetLocalPosition();
                local.x = _xPosition;
                transform.SetLocalPosition(local);
                HandleRotation(dx, ConstUtils::MOBILE_ROTATION_THRESHOLD);
                break;
            }
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
            case TouchPhase::Ended:
                _isTouchActive = false;
                // The keyboard pass has already run this frame and skips the lean while the flag
                // is set, so straightening starts here instead of a frame later.
                SetRotation(Vector3(0.0f));
                break;
            default:
                _Tools::Helpers::DebugUtils::LogError("Unknown touch state");
                break;
        }
    }
}

// For a threshold of 0 or more at most one test matches. With a threshold of 0.5 and the default
// range, 0.8 leans to 7 degrees about y, -0.8 to -7, and 0.3 leaves the current lean as it is.
void RunnerController::HandleRotation(float inputValue, float threshold) {
    if (inputValue > threshold) SetRotation(Vector3(0.0f, _rotationRange, 0.0f));
    if (inputValue < -threshold) SetRotation(Vector3(0.0f, -_rotationRange, 0.0f));
    if (inputValue == 0.0f) SetRotation(Vector3(0.0f));
}

void RunnerController::SetRotation(const Vector3& rotation) {
    if (Engine::Transform* model = _modelToRotate.Get())
        Engine::Tweens::RotateLocal(*model, rotation, _rotationDuration);
}

}  // namespace _Game::Controllers
