#pragma once
#include <glm/glm.hpp>

#include "engine/render/CameraProjection.h"

namespace Engine {

/// Where the shadow map looks from, for one frame.
struct ShadowProjection {
    /// World space to the shadow map's clip space.
    glm::mat4 viewProjection{1.0f};
    /// World size of one shadow-map texel.
    float texelSize = 0.0f;
};

/// Depth of a world point along a directional light, in the light space FitDirectionalShadow uses.
float DepthAlongLight(const glm::vec3& point, const glm::vec3& lightDirection);

/// An orthographic light view covering everything the camera sees out to `shadowDistance`, and
/// every caster toward the light from there down to depth `nearestCasterDepth` (see DepthAlongLight).
/// The covered area is a sphere around that part of the view, so its size does not change as the
/// camera turns, and it moves in whole texels, so shadow edges hold still as the camera moves.
ShadowProjection FitDirectionalShadow(const CameraProjection& camera, const glm::vec3& lightDirection,
                                      float shadowDistance, int mapSize, float nearestCasterDepth);

}  // namespace Engine
