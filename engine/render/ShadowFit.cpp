#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace Engine {
namespace {

glm::mat4 LightView(const glm::vec3& lightDirection) {
    const glm::vec3 direction = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(glm::vec3(0.0f), direction, up);
}

}  // namespace

float DepthAlongLight(const glm::vec3& point, const glm::vec3& lightDirection) {
    return glm::dot(point, glm::normalize(lightDirection));
}

ShadowProjection FitDirectionalShadow(const CameraProjection& camera, const glm::vec3& lightDirection,
                                      float shadowDistance, int mapSize, float nearestCasterDepth) {
    const CameraView& view = camera.GetView();
    const float nearDepth = view.nearClip;
    const float farDepth = std::max(nearDepth + 0.01f, std::min(view.farClip, shadowDistance));
    const glm::vec2 screen = camera.GetScreenSize();
    const glm::vec3 corners[] = {
        camera.ScreenToWorld({0, 0, nearDepth}),        camera.ScreenToWorld({screen.x, 0, nearDepth}),
        camera.ScreenToWorld({0, screen.y, nearDepth}), camera.ScreenToWorld({screen.x, screen.y, nearDepth}),
        camera.ScreenToWorld({0, 0, farDepth}),         camera.ScreenToWorld({screen.x, 0, farDepth}),
        camera.ScreenToWorld({0, screen.y, farDepth}),  camera.ScreenToWorld({screen.x, screen.y, farDepth}),
    };
    // The corners sit symmetrically about the view axis, so the centre is on it and the radius
    // depends on the lens alone.
    const glm::vec3 center = view.position + camera.Forward() * ((nearDepth + farDepth) * 0.5f);
    float radius = 0.0f;
    for (const glm::vec3& corner : corners) radius = std::max(radius, glm::distance(corner, center));

    const glm::mat4 lightView = LightView(lightDirection);
    // Snapping moves the centre by up to a texel, so the square is one texel wider than the
    // sphere on each side: half = radius + texel, with texel = 2 * half / size.
    const float size = float(std::max(mapSize, 4));
    const float half = radius * size / (size - 2.0f);
    const float texel = 2.0f * half / size;
    glm::vec3 lightCenter = glm::vec3(lightView * glm::vec4(center, 1.0f));
    lightCenter.x = std::floor(lightCenter.x / texel) * texel;
    lightCenter.y = std::floor(lightCenter.y / texel) * texel;
    const float zNear = std::min(lightCenter.z - radius, nearestCasterDepth) - texel;
    const float zFar = lightCenter.z + radius;
    const glm::mat4 projection = glm::orthoLH_NO(lightCenter.x - half, lightCenter.x + half,
                                                 lightCenter.y - half, lightCenter.y + half, zNear, zFar);
    return {projection * lightView, texel};
}

}  // namespace Engine
