#include "engine/core/Math.h"

#include <cmath>

namespace Engine::Math {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;  // keep 359.99995 from reading as a full turn
    return d;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

namespace {
// AngleAxis about one of the world's own axes. They are unit vectors already, and normalising one
// gives it back unchanged, so that step is left out; so are the sine and cosine of no angle
// (sin ±0 is ±0, cos ±0 is 1), the common case of a turn about one axis only. Same bits either way.
Quaternion TurnAboutUnitAxis(float degrees, const Vector3& unitAxis) {
    const float half = glm::radians(degrees) * 0.5f;
    if (half == 0.0f) return Quaternion(1.0f, unitAxis * half);
    const float s = std::sin(half);
    return Quaternion(std::cos(half), unitAxis * s);
}
}  // namespace

Quaternion FromEuler(const Vector3& degrees) {
    return TurnAboutUnitAxis(degrees.y, Up) * TurnAboutUnitAxis(degrees.x, Right) *
           TurnAboutUnitAxis(degrees.z, Forward);
}

Vector3 ToEuler(const Quaternion& q) {
    const Vector3 f = q * Forward;
    const Vector3 r = q * Right;
    const Vector3 u = q * Up;
    float x, y, z;
    if (std::abs(f.y) > 0.99999f) {
        // Looking straight up or down: roll and yaw share an axis, so put it all in yaw.
        x = f.y < 0 ? 90.0f : -90.0f;
        z = 0;
        y = glm::degrees(std::atan2(-r.z, r.x));
    } else {
        x = glm::degrees(std::asin(glm::clamp(-f.y, -1.0f, 1.0f)));
        y = glm::degrees(std::atan2(f.x, f.z));
        z = glm::degrees(std::atan2(r.y, u.y));
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = forward / length;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? Up : Forward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace Engine::Math
