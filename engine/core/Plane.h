#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

/// An infinite plane: the points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal{0, 1, 0};  // unit length
    float distance = 0.0f;

    Plane() = default;
    /// The plane through `point` facing along `normal` (need not be normalised).
    Plane(const Vector3& inNormal, const Vector3& point)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, point)) {}

    /// Where `ray` meets the plane, as a distance along it; false (enter 0) when the ray runs
    /// parallel to the plane or meets it only behind its origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        enter = 0.0f;
        if (std::abs(along) < 1e-6f) return false;
        const float t = -(glm::dot(ray.origin, normal) + distance) / along;
        if (t < 0.0f) return false;
        enter = t;
        return true;
    }
};

}  // namespace Engine
