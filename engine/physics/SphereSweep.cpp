// A sphere of radius r touches a shape where its centre enters the shape grown by r: a sphere
// grows into a larger sphere, a capsule into a thicker capsule, a box into a box with rounded
// edges and corners. Each test below is the centre's ray against that grown shape.
#include "engine/physics/SphereSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::SphereSweep {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// Below this squared length a direction counts as none (a ray along a capsule's axis has no
// part across it).
constexpr float kParallel = 1e-12f;

// How far along the ray the point from `origin` (along the unit `direction`, at most `length`)
// enters the ball of `reach` around `centre`: 0 when it starts inside, kNever when it misses.
float EntersBall(const Vector3& origin, const Vector3& direction, float length, const Vector3& centre,
                 float reach) {
    const Vector3 offset = origin - centre;
    const float reach2 = reach * reach;
    if (glm::dot(offset, offset) <= reach2) return 0.0f;
    const float along = glm::dot(offset, direction);
    if (along >= 0.0f) return kNever;  // moving away
    // The gap to the line's nearest point, measured across the line: exact however far the ray
    // starts, where the textbook discriminant loses the small ball to the large distance.
    const Vector3 across = offset - direction * along;
    const float room = reach2 - glm::dot(across, across);
    if (room < 0.0f) return kNever;
    const float distance = -along - std::sqrt(room);
    return distance <= length ? std::max(distance, 0.0f) : kNever;
}

// The nearest point of the segment from `a` to `b` to `point`.
Vector3 NearestOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 axis = b - a;
    const float length2 = glm::dot(axis, axis);
    if (!(length2 > 0.0f)) return a;
    return a + axis * std::clamp(glm::dot(point - a, axis) / length2, 0.0f, 1.0f);
}

// As EntersBall, for the capsule of `reach` around the segment from `a` to `b`: the first entry
// into its cylinder (between the ends) or into either end ball, whichever comes first.
float EntersCapsule(const Vector3& origin, const Vector3& direction, float length, const Vector3& a,
                    const Vector3& b, float reach) {
    const Vector3 nearest = NearestOnSegment(origin, a, b);
    if (glm::dot(origin - nearest, origin - nearest) <= reach * reach) return 0.0f;
    float best = std::min(EntersBall(origin, direction, length, a, reach),
                          EntersBall(origin, direction, length, b, reach));
    const Vector3 axis = b - a;
    const float axisLength = glm::length(axis);
    if (!(axisLength > 0.0f)) return best;
    const Vector3 unit = axis / axisLength;
    const Vector3 offset = origin - a;
    const Vector3 offsetAcross = offset - unit * glm::dot(offset, unit);
    const Vector3 directionAcross = direction - unit * glm::dot(direction, unit);
    const float speed2 = glm::dot(directionAcross, directionAcross);
    if (speed2 > kParallel) {
        // |offsetAcross + directionAcross t|² is speed2 (t - closest)² + |gap|².
        const float closest = -glm::dot(offsetAcross, directionAcross) / speed2;
        const Vector3 gap = offsetAcross + directionAcross * closest;
        const float room = reach * reach - glm::dot(gap, gap);
        if (room >= 0.0f) {
            const float distance = closest - std::sqrt(room / speed2);
            // Started outside the capsule, a ray already in the infinite cylinder is beyond an
            // end: only an end ball can take it in.
            if (distance >= 0.0f && distance <= length) {
                const float height = glm::dot(offset + direction * distance, unit);
                if (height >= 0.0f && height <= axisLength) best = std::min(best, distance);
            }
        }
    }
    return best;
}

// How far along the ray the point enters the axis-aligned box of half-size `half` around the
// origin (0 from inside), by the slab test; kNever when it misses within `length`.
float EntersBox(const Vector3& origin, const Vector3& direction, float length, const Vector3& half) {
    float enter = 0.0f, exit = length;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] * direction[axis] <= kParallel) {
            if (std::abs(origin[axis]) > half[axis]) return kNever;
            continue;
        }
        float near = (-half[axis] - origin[axis]) / direction[axis];
        float far = (half[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return kNever;
    }
    return enter;
}

// As EntersBall, for the box of half-size `half` around the origin grown by `reach`. The ray
// meets the box grown square first; where it enters that on a face (outside the real box along
// one axis at most) that is where it meets the rounded one. Near an edge or a corner the rounded
// box is the union of the box grown along each one axis and the capsules around its twelve
// edges, and the first entry is the first of theirs.
float EntersRoundedBox(const Vector3& origin, const Vector3& direction, float length, const Vector3& half,
                       float reach) {
    const Vector3 inside = glm::clamp(origin, -half, half);
    if (glm::dot(origin - inside, origin - inside) <= reach * reach) return 0.0f;
    const float square = EntersBox(origin, direction, length, half + Vector3(reach));
    if (square == kNever) return kNever;
    const Vector3 entry = origin + direction * square;
    int outside = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(entry[axis]) > half[axis]) ++outside;
    if (outside <= 1) return square;

    float best = kNever;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 slab = half;
        slab[axis] += reach;
        best = std::min(best, EntersBox(origin, direction, length, slab));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 a(0.0f);
            a[u] = (corner & 1) ? half[u] : -half[u];
            a[v] = (corner & 2) ? half[v] : -half[v];
            Vector3 b = a;
            a[axis] = -half[axis];
            b[axis] = half[axis];
            best = std::min(best, EntersCapsule(origin, direction, length, a, b, reach));
        }
    }
    return best;
}

// The contact of a centre that moved `distance` along `direction` to `centre`, `nearest` being
// the shape's point nearest it.
SweepContact Touch(float distance, const Vector3& direction, const Vector3& centre, const Vector3& nearest) {
    const Vector3 out = centre - nearest;
    const float gap = glm::length(out);
    return {distance, nearest, gap > 1e-6f ? out / gap : -direction};
}

// The nearest point of the ball of `radius` around `centre` to `point`.
Vector3 NearestInBall(const Vector3& point, const Vector3& centre, float radius) {
    const Vector3 out = point - centre;
    const float gap = glm::length(out);
    return gap > radius ? centre + out * (radius / gap) : point;
}

}  // namespace

bool AgainstSphere(const MovingSphere& sphere, const Vector3& centre, float radius, SweepContact& contact) {
    const float distance =
        EntersBall(sphere.origin, sphere.direction, sphere.length, centre, radius + sphere.radius);
    if (distance == kNever) return false;
    const Vector3 stop = sphere.origin + sphere.direction * distance;
    contact = Touch(distance, sphere.direction, stop, NearestInBall(stop, centre, radius));
    return true;
}

bool AgainstCapsule(const MovingSphere& sphere, const Vector3& a, const Vector3& b, float radius,
                    SweepContact& contact) {
    const float distance =
        EntersCapsule(sphere.origin, sphere.direction, sphere.length, a, b, radius + sphere.radius);
    if (distance == kNever) return false;
    const Vector3 stop = sphere.origin + sphere.direction * distance;
    contact =
        Touch(distance, sphere.direction, stop, NearestInBall(stop, NearestOnSegment(stop, a, b), radius));
    return true;
}

bool AgainstBox(const MovingSphere& sphere, const Vector3& centre, const Quaternion& rotation,
                const Vector3& half, SweepContact& contact) {
    // In the box's own frame it is axis-aligned around the origin.
    const Quaternion back = glm::conjugate(rotation);
    const Vector3 origin = back * (sphere.origin - centre);
    const Vector3 direction = back * sphere.direction;
    const float distance = EntersRoundedBox(origin, direction, sphere.length, half, sphere.radius);
    if (distance == kNever) return false;
    const Vector3 stop = origin + direction * distance;
    const SweepContact local = Touch(distance, direction, stop, glm::clamp(stop, -half, half));
    contact = {distance, centre + rotation * local.point, rotation * local.normal};
    return true;
}

}  // namespace Engine::SphereSweep
