#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Controllers {

/// Drag-to-steer: the player presses anywhere and drags; the drag's direction on the screen
/// becomes a heading on the ground (screen right is world +x, screen up world +z), the object
/// turns smoothly toward it and walks where it faces while there is ground below it. Idle until
/// the level starts.
class JoystickController final : public Engine::Component {
    RH_COMPONENT(JoystickController)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _speed, 0);
        RH_FIELD(v, _positionSmoothingFactor, 0, 1);
        RH_FIELD(v, _rotationSmoothingFactor, 0, 1);
        RH_FIELD(v, _turnThreshold, 0);
        RH_FIELD(v, _sensitivity, 0);
        RH_FIELD(v, _rayOrigin);
        RH_FIELD(v, _rayDistance, 0);
        RH_FIELD(v, _rayColor);
        RH_FIELD(v, _groundLayerMask, Engine::FieldRange::LayerName());
    }

    void EnableControl() { _canControl = true; }
    void DisableControl() { _canControl = false; }
    /// One frame of input: anchor on press, steer and walk while held, stop on release.
    void HandleControl();

    /// The smoothed heading on the ground (x, 0, z).
    const Engine::Vector3& GetDirection() const { return _direction; }
    bool CanMove() const { return _canMove; }

protected:
    void Start() override;
    void Update() override;

private:
    void GameManager_OnLevelStart() { EnableControl(); }
    bool GroundBelow() const;

    float _speed = 5.0f;
    float _positionSmoothingFactor = 0.5f;
    float _rotationSmoothingFactor = 0.25f;
    float _turnThreshold = 10.0f;
    float _sensitivity = 1000.0f;
    Engine::Ref<Engine::Transform> _rayOrigin;
    float _rayDistance = 10.0f;
    Engine::Color _rayColor{1, 0, 0, 1};        // for drawing the probe in an editor; play ignores it
    std::vector<std::string> _groundLayerMask;  // names of the layers that count as ground
    uint32_t _groundMask = 0;
    Engine::Vector3 _currentPosition{0.0f};
    Engine::Vector3 _startPosition{0.0f};
    Engine::Vector3 _direction{0.0f};
    Engine::Vector3 _currentDirection{0.0f};
    bool _canMove = false;
    bool _canControl = false;
};

}  // namespace _Game::Controllers
