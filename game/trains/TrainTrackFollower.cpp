#include "game/trains/TrainTrackFollower.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

RH_REGISTER_COMPONENT(_Game::Train::TrainTrackFollower);

namespace _Game::Train {

void TrainTrackFollower::FollowPath() {
    _distanceTravelled += _trainSpeed * Engine::Time::DeltaTime();
    // A part without a track has nowhere to stand; the generator assigns one before its first frame.
    const Engine::Path* track = _trainTrack.Get();
    if (!track) return;
    Engine::Transform& transform = GetTransform();
    // A part that has not moved along an unchanged track, and that nothing else has moved, is
    // already there: a paused game moves nothing.
    const uint32_t build = track->GetBuildCount();
    if (_placed.track.Get() == track && _placed.trackBuild == build &&
        _placed.distance == _distanceTravelled && _placed.instruction == _endOfPathInstruction &&
        _placed.worldVersion == transform.GetWorldVersion())
        return;
    // One sampled-path lookup serves both (each Path query re-checks the path's pose).
    const Engine::VertexPath::Placement placement =
        track->GetVertexPath().GetPlacementAtDistance(_distanceTravelled, _endOfPathInstruction);
    transform.SetPositionAndRotation(placement.position, placement.rotation);
    _placed = {const_cast<Engine::Path*>(track), build, _distanceTravelled, _endOfPathInstruction,
               transform.GetWorldVersion()};
}

}  // namespace _Game::Train
