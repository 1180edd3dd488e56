#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/Path.h"

namespace _Game::Train {

/// Moves a train part along its track at a constant speed: it keeps the distance travelled and
/// takes position and orientation from the track's path at that distance every frame.
class TrainTrackFollower final : public Engine::Component {
    RH_COMPONENT(TrainTrackFollower)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _endOfPathInstruction);
        RH_FIELD(v, _trainSpeed, 0);
        RH_FIELD(v, _trainTrack);
        RH_FIELD(v, _distanceTravelled, Engine::FieldRange::Any());
    }

    /// Sets the path to follow.
    void AssignTrack(Engine::Path* trainTrack) { _trainTrack = trainTrack; }
    /// Distance along the path so far; negative distances count back from the path's end.
    float GetDistanceTravelled() const { return _distanceTravelled; }
    /// Puts the part at `distance` along the path (its next step starts from there).
    void SetDistanceTravelled(float distance) { _distanceTravelled = distance; }
    /// One movement step: advance by speed × scaled frame time, then stand on the path there.
    void FollowPath();

protected:
    void Update() override { FollowPath(); }

private:
    Engine::EndOfPathInstruction _endOfPathInstruction = Engine::EndOfPathInstruction::Loop;
    float _trainSpeed = 5.0f;
    Engine::Ref<Engine::Path> _trainTrack;
    float _distanceTravelled = 0.0f;

    // Where the part was last put: while none of these changes it stands where it stands.
    struct Placement {
        Engine::Ref<Engine::Path> track;  // a dead track reads as none, so a new one is never taken for it
        uint32_t trackBuild = 0;
        float distance = 0.0f;
        Engine::EndOfPathInstruction instruction = Engine::EndOfPathInstruction::Loop;
        uint32_t worldVersion = 0;  // of this transform, right after the placement
    };
    Placement _placed;
};

}  // namespace _Game::Train
