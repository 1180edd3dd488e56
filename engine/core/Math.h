#pragma once
// Math vocabulary of the engine: a left-handed world, +y up, +z forward, +x right.
// Euler angles are degrees, applied Z first, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// A ray in world space.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // normalised
    /// The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace Math {
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Right{1, 0, 0};

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion FromEuler(const Vector3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation.
Vector3 ToEuler(const Quaternion& q);
/// Rotation of `degrees` about `axis` (need not be normalised).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
/// Translation * rotation * scale.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
/// `m` applied to the point `p` (w = 1), column by column: it stays in registers, where building
/// a Vector4 for glm's product goes through memory and stalls the load that reads it back.
inline Vector3 TransformPoint(const Matrix4& m, const Vector3& p) {
    return Vector3(m[0]) * p.x + Vector3(m[1]) * p.y + Vector3(m[2]) * p.z + Vector3(m[3]);
}
}  // namespace Math

}  // namespace Engine
