/*
 * Turns the object toward the camera's current position every late update, leaving its rotation
 * alone without a camera.
 */
#include "game/camera/LookAtCamera.h"

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::Player::LookAtCamera);

namespace _Game::Player {

void LookAtCamera::LateUpdate() {
    const Engine::Camera* camera = _camera.Get();
    if (!camera) return;
    GetTransform().LookAt(camera->GetTransform().GetPosition(), Engine::Math::Up);
}

}  // namespace _Game::Player
