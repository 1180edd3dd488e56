/*
 * Moves an object by adding up distance and sampling the path at that distance. Start subscribes
 * to the level-start event, which opens the gate Update checks, and to path edits, which reset the
 * distance. FollowPath advances speed, then distance, then the transform, and last tests for the
 * end.
 */
#include "game/controllers/PathFollower.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/toolkit/ComponentExtensions.h"

RH_REGISTER_COMPONENT(_Game::Controllers::PathFollower);

namespace _Game::Controllers {

using _Tools::Extensions::ComponentExtensions;
using Managers::GameManager;

void PathFollower::Start() {
    if (GameManager* game = GameManager::Instance();
        ComponentExtensions::IsNotNull(game, "GameManager", nullptr))
        game->OnLevelStart.Subscribe(this, &PathFollower::GameManager_OnLevelStart);
    if (Engine::Path* path = _path.Get(); ComponentExtensions::IsNotNull(path, "Path", &GetTransform()))
        path->OnPathChanged.Subscribe(this, &PathFollower::OnPathChanged);
}

void PathFollower::Update() {
    if (_canFollow) FollowPath();
}

void PathFollower::FollowPath() {
    // Without its path (reported on start) a follower switched on has nowhere to go.
    const Engine::Path* path = _path.Get();
    if (_hasReachedEnd || !path) return;
    const float dt = Engine::Time::DeltaTime();
    // With the default 5 and 5, a 0.02 s frame adds 0.1, so top speed comes after about one
    // second; the clamp trims the last step.
    if (_currentSpeed < _speed)
        _currentSpeed = std::clamp(_currentSpeed + _speedMultiplier * dt, 0.0f, _speed);
    _distanceTravelled += _currentSpeed * dt;
    GetTransform().SetPositionAndRotation(
        path->GetPointAtDistance(_distanceTravelled, _endOfPathInstruction),
        path->GetRotationAtDistance(_distanceTravelled, _endOfPathInstruction));
    // Tested after the transform is set, so the final step is still applied. The flag goes up
    // before LevelComplete, and the early return on it keeps the level from being completed twice.
    if (_distanceTravelled >= path->GetLength()) {
        _hasReachedEnd = true;
        if (GameManager* game = GameManager::Instance()) game->LevelComplete();
    }
}

void PathFollower::OnPathChanged() {
    if (const Engine::Path* path = _path.Get())
        _distanceTravelled = path->GetClosestDistanceAlongPath(GetTransform().GetPosition());
}

}  // namespace _Game::Controllers
