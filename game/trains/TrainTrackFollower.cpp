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
    // One sampled-path lookup serves both queries (each Path query re-checks the path's pose).
    const Engine::VertexPath& path = track->GetVertexPath();
    GetTransform().SetPositionAndRotation(
        path.GetPointAtDistance(_distanceTravelled, _endOfPathInstruction),
        path.GetRotationAtDistance(_distanceTravelled, _endOfPathInstruction));
}

}  // namespace _Game::Train
