#include "engine/render/CameraProjection.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace Engine {

CameraProjection::CameraProjection(const CameraView& view, glm::vec2 screenSize)
    : _view(view), _screenSize(glm::max(screenSize, glm::vec2(1.0f))) {
    _viewMatrix = glm::lookAtLH(view.position, view.position + Forward(), Up());
    _projectionMatrix = glm::perspectiveLH_NO(glm::radians(view.fieldOfView), _screenSize.x / _screenSize.y,
                                              view.nearClip, view.farClip);
    _viewProjection = _projectionMatrix * _viewMatrix;
    _inverseViewProjection = glm::inverse(_viewProjection);
}

glm::vec3 CameraProjection::Forward() const { return _view.rotation * glm::vec3(0, 0, 1); }
glm::vec3 CameraProjection::Up() const { return _view.rotation * glm::vec3(0, 1, 0); }
glm::vec3 CameraProjection::Right() const { return _view.rotation * glm::vec3(1, 0, 0); }

glm::vec3 CameraProjection::WorldToScreen(const glm::vec3& point) const {
    const glm::vec4 clip = _viewProjection * glm::vec4(point, 1.0f);
    // Perspective clip w is the view-space depth; keep its sign so points behind stay behind.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc * 0.5f + 0.5f) * _screenSize, clip.w};
}

glm::vec3 CameraProjection::ScreenToWorld(const glm::vec3& screen) const {
    const glm::vec2 ndc = glm::vec2(screen) / _screenSize * 2.0f - 1.0f;
    // A point at view depth d has the same x, y in NDC as the far-plane point on its line of sight.
    const glm::vec4 far = _inverseViewProjection * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 farPoint = glm::vec3(far) / far.w;
    const float farDepth = glm::dot(farPoint - _view.position, Forward());
    return _view.position + (farPoint - _view.position) * (screen.z / farDepth);
}

Ray CameraProjection::ScreenPointToRay(float x, float y) const {
    const glm::vec3 nearPoint = ScreenToWorld({x, y, _view.nearClip});
    return {nearPoint, glm::normalize(nearPoint - _view.position)};
}

}  // namespace Engine
