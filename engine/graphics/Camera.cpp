/*
 * Converts between world space and screen pixels, and tracks enabled cameras so that Main can find
 * the tagged one. Both conversions use projection times view, left-handed with depth from -1 to 1,
 * and ScreenPointToRay inverts that product.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(Engine::Camera);

namespace Engine {

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

// Cameras are searched in the order they were enabled, so the earliest match wins; re-enabling one
// moves it to the end.
Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras())
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Vector3 eye = t.GetPosition();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect, _nearClipPlane, _farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    const Vector4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix() * Vector4(world, 1);
    const Vector3 ndc = Vector3(clip) / clip.w;
    // An ndc.x of 0.5 on a screen 800 wide gives 600. The third value is clip.w, the view depth,
    // which is negative behind the camera.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, clip.w};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel, const Vector2& screenSize) const {
    const Matrix4 inverse = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
    const Vector2 ndc = pixel / screenSize * 2.0f - 1.0f;
    // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
    // eye.
    Vector4 nearPoint = inverse * Vector4(ndc, -1, 1);
    Vector4 farPoint = inverse * Vector4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vector3(nearPoint), glm::normalize(Vector3(farPoint - nearPoint))};
}

}  // namespace Engine
