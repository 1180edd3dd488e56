#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Plane.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Touch.h"
#include "game/camera/CameraController.h"

namespace _Game::Player {

/// Moves the main camera over the field with the fingers: one finger drags the ground along
/// under it, two fingers pinch the camera toward or away from the ground and, when allowed, twist
/// it about the ground's normal. Everything is worked out on the ground plane through this
/// object (its up is the plane's normal), so the ground point under a finger stays under it.
/// A pan that would leave the designer's rectangle, or a pinch that would leave the height band
/// around the camera's starting height, is undone for that frame.
///
/// It reads touches only, never game time, so the field can be looked over while the game is
/// frozen before the start. A touch that begins on an interface control belongs to the
/// interface: it neither pans nor pinches, however it moves.
class PanZoom final : public Engine::Component {
    RH_COMPONENT(PanZoom)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _panSpeedDecrementFactor, 0);
        RH_FIELD(v, _panningXMax, Engine::FieldRange::Any());
        RH_FIELD(v, _panningXMin, Engine::FieldRange::Any());
        RH_FIELD(v, _panningZMax, Engine::FieldRange::Any());
        RH_FIELD(v, _panningZMin, Engine::FieldRange::Any());
        RH_FIELD(v, _zoomingUpperBound, 0);
        RH_FIELD(v, _zoomingLowerBound, 0);
        RH_FIELD(v, _canRotate);
    }

    /// The ground point under a screen point (pixels, origin bottom-left), or the origin when the
    /// ray through it never meets the ground in front of the camera.
    Engine::Vector3 PlanePosition(Engine::Vector2 screenPosition) const;
    /// How far the ground under a moving touch slid since the last frame (previous hit minus
    /// current hit); zero for a touch that did not move or whose rays miss the ground.
    Engine::Vector3 PlanePositionDelta(const Engine::Touch& touch) const;

    /// The rectangle the camera's x and z must stay in after a pan.
    float GetPanningXMin() const { return _panningXMin; }
    float GetPanningXMax() const { return _panningXMax; }
    float GetPanningZMin() const { return _panningZMin; }
    float GetPanningZMax() const { return _panningZMax; }
    /// The band of camera heights a pinch may reach, as absolute heights (the floor of 1 aside),
    /// about the height of the first stage's framing (or of the camera's start without stages).
    float GetHeightLow() const { return BandCentre() - _zoomingLowerBound; }
    float GetHeightHigh() const { return BandCentre() + _zoomingUpperBound; }

    /// The ground plane of the last frame that had a touch.
    Engine::Plane Plane;
    /// The camera's position when this component woke; its height centres the height band.
    Engine::Vector3 cameraStartPosition{0.0f};

protected:
    void Awake() override;
    void Update() override;

private:
    float BandCentre() const;
    void Pan(const Engine::Touch& touch);
    void Pinch(const Engine::Touch& first, const Engine::Touch& second);
    void Twist(const Engine::Vector3& p1, const Engine::Vector3& p2, const Engine::Vector3& p1b,
               const Engine::Vector3& p2b);
    float _panSpeedDecrementFactor = 1.0f;
    float _panningXMax = 0.0f;
    float _panningXMin = 0.0f;
    float _panningZMax = 0.0f;
    float _panningZMin = 0.0f;
    float _zoomingUpperBound = 20.0f;
    float _zoomingLowerBound = 20.0f;
    bool _canRotate = false;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<CameraController> _stages;
};

}  // namespace _Game::Player
