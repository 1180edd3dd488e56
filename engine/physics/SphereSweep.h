#pragma once
// Where a sphere moving in a straight line first touches a sphere, a capsule or a box: exact
// closed forms (the moving sphere's centre against the shape grown by its radius), in world
// space, with no physics world involved.
#include "engine/core/Math.h"

namespace Engine {

/// A sphere of `radius` whose centre moves from `origin` up to `length` along the unit
/// `direction`.
struct MovingSphere {
    Vector3 origin{0.0f};
    float radius = 0.0f;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float length = 0.0f;
};

/// Where a moving sphere first touches a shape.
struct SweepContact {
    /// How far the centre moves before the two touch; 0 when they overlap at the start.
    float distance = 0.0f;
    /// The point of the shape nearest the sphere's centre at that moment (on its surface unless
    /// the centre is already inside it).
    Vector3 point{0.0f};
    /// Unit normal of the shape there, towards the sphere; against the motion when the centre is
    /// inside the shape.
    Vector3 normal{0.0f};
};

namespace SphereSweep {

/// Against the sphere of `radius` around `centre`.
bool AgainstSphere(const MovingSphere& sphere, const Vector3& centre, float radius, SweepContact& contact);
/// Against the capsule of `radius` around the segment from `a` to `b` (caps included).
bool AgainstCapsule(const MovingSphere& sphere, const Vector3& a, const Vector3& b, float radius,
                    SweepContact& contact);
/// Against the box of half-size `half` along its own axes, centred at `centre`, turned by
/// `rotation`.
bool AgainstBox(const MovingSphere& sphere, const Vector3& centre, const Quaternion& rotation,
                const Vector3& half, SweepContact& contact);

}  // namespace SphereSweep

}  // namespace Engine
