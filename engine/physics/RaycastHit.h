#pragma once
#include "engine/core/Math.h"

namespace Engine {

class Collider;

/// What a ray cast or a sweep found: the collider, and where (world space).
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f, 0.0f, 0.0f};
    /// Unit surface normal at the hit point, facing the ray.
    Vector3 normal{0.0f, 0.0f, 0.0f};
    /// Distance from the ray's origin to the hit point; for a sweep, how far the sphere moves
    /// before it touches.
    float distance = 0.0f;
};

}  // namespace Engine
