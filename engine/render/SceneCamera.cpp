/*
 * Copies the main camera's pose, lens and background colours into plain values, so the scene
 * renderer keeps no pointer to the camera. The null test comes before the first write, so a failed
 * read changes nothing.
 */
#include "engine/render/SceneCamera.h"

#include "engine/graphics/Camera.h"

namespace Engine {

bool ReadMainCamera(SceneCamera& out) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Transform& transform = camera->GetTransform();
    const Color& top = camera->GetBackgroundTop();
    const Color& bottom = camera->GetBackgroundBottom();
    out.view.position = transform.GetPosition();
    out.view.rotation = transform.GetRotation();
    out.view.fieldOfView = camera->GetFieldOfView();
    out.view.nearClip = camera->GetNear();
    out.view.farClip = camera->GetFar();
    out.backgroundTop = {top.r, top.g, top.b};
    out.backgroundBottom = {bottom.r, bottom.g, bottom.b};
    return true;
}

}  // namespace Engine
