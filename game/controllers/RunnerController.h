#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Controllers {

/// Side to side down a lane: the "Horizontal" axis or a finger's sideways movement shifts the
/// object within the lane's half-width, and its model leans toward the side it moves to. The
/// keyboard and the finger keep separate positions: the next finger move after keyboard steering
/// puts the object back where the finger left it, plus that move. Idle until the level starts.
class RunnerController final : public Engine::Component {
    RH_COMPONENT(RunnerController)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _modelToRotate);
        RH_FIELD(v, _horizontalRange, 0);
        RH_FIELD(v, _rotationRange, 0);
        RH_FIELD(v, _rotationDuration, 0);
        RH_FIELD(v, _keyboardSpeed, 0);
        RH_FIELD(v, _touchSpeed, 0.0001);
    }

    void EnableControl() { _canControl = true; }
    void DisableControl() { _canControl = false; }
    /// One frame of input: the keyboard first, then the touches.
    void HandleControl();
    /// Leans toward the side `inputValue` points to once it passes `threshold` either way, and
    /// straightens up when it is exactly 0; anything else starts nothing.
    void HandleRotation(float inputValue, float threshold);
    /// Tweens the model's local rotation to `rotation` (Euler degrees) the shortest way.
    void SetRotation(const Engine::Vector3& rotation);

    float GetXPosition() const { return _xPosition; }
    bool IsTouchActive() const { return _isTouchActive; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GameManager_OnLevelStart() { EnableControl(); }
    void HandleKeyboardControl();
    void HandleTouchControl();

    Engine::Ref<Engine::Transform> _modelToRotate;
    float _horizontalRange = 2.0f;
    float _rotationRange = 7.0f;
    float _rotationDuration = 0.1f;
    float _keyboardSpeed = 3.0f;
    float _touchSpeed = 0.1f;
    float _xPosition = 0.0f;
    bool _isTouchActive = false;
    bool _canControl = false;
};

}  // namespace _Game::Controllers
