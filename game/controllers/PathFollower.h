#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/Path.h"

namespace _Game::Controllers {

/// Carries its object along a path, speeding up from rest to its top speed, and stops for good
/// at the path's end. Idle until the level starts; stopping keeps speed and distance, so it
/// resumes where it stopped. An edited path is picked up from where the object stands.
class PathFollower final : public Engine::Component {
    RH_COMPONENT(PathFollower)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _path);
        RH_FIELD(v, _endOfPathInstruction);
        RH_FIELD(v, _speed, 0);
        RH_FIELD(v, _speedMultiplier, 0);
    }

    void StartFollowing() { _canFollow = true; }
    void StopFollowing() { _canFollow = false; }
    /// One frame of movement along the path.
    void FollowPath();
    /// Re-anchors the distance to the point of the edited path nearest the object.
    void OnPathChanged();

    float GetCurrentSpeed() const { return _currentSpeed; }
    float GetDistanceTravelled() const { return _distanceTravelled; }
    bool HasReachedEnd() const { return _hasReachedEnd; }

protected:
    void Start() override;
    void Update() override;

private:
    void GameManager_OnLevelStart() { StartFollowing(); }

    Engine::Ref<Engine::Path> _path;
    Engine::EndOfPathInstruction _endOfPathInstruction = Engine::EndOfPathInstruction::Stop;
    float _speed = 5.0f;
    float _speedMultiplier = 5.0f;
    float _currentSpeed = 0.0f;
    float _distanceTravelled = 0.0f;
    bool _canFollow = false;
    bool _hasReachedEnd = false;
};

}  // namespace _Game::Controllers
