/*
 * Samples a Bezier path into evenly spaced vertices, then answers queries by blending between two
 * neighbours. Build walks the curve twice, first to measure its length and then to place vertices,
 * repairs missing tangents and calls ComputeNormals, which needs the finished tangents to derive
 * normals and rotations. Distance queries go through Find, which yields a vertex pair and a
 * fraction; nearest-point queries scan the vertices through FindClosest. Both rely on at least one
 * vertex being present.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kDegenerate = 1e-4f;
// Curve-parameter steps per segment used to measure length. Sample positions are interpolated
// between steps, so the finer the steps, the more even the spacing.
constexpr int kMinStepsPerSegment = 32;
constexpr int kMaxStepsPerSegment = 1 << 16;
constexpr float kStepsPerSpacing = 8;

/// `v` with its component along the unit vector `t` removed, normalised; zero if nothing is left.
Vector3 PerpendicularPart(const Vector3& v, const Vector3& t) {
    const Vector3 p = v - glm::dot(v, t) * t;
    const float length = glm::length(p);
    return length > kDegenerate ? p / length : Vector3(0);
}

bool IsZero(const Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// The control polygon is at least as long as the curve, so it is a cheap upper estimate of the
// length. A polygon of 10 at spacing 0.1 gives 800 steps; one of 1 at spacing 0.5 gives 16, raised
// to 32.
int StepsOf(const BezierSegment& c, float spacing) {
    const float polygon = glm::length(c[1] - c[0]) + glm::length(c[2] - c[1]) + glm::length(c[3] - c[2]);
    const float steps = std::ceil(polygon / spacing * kStepsPerSpacing);
    return static_cast<int>(std::clamp(steps, float(kMinStepsPerSegment), float(kMaxStepsPerSegment)));
}
}  // namespace

VertexPath::VertexPath(const BezierPath& path, float spacing, const Vector3& up) { Build(path, spacing, up); }

// Leaves one vertex rather than none, so lookups can read index 0 without testing for empty
// arrays.
void VertexPath::Clear() {
    _points.assign(1, Vector3(0));
    _tangents.assign(1, Math::Forward);
    _normals.assign(1, Math::Up);
    _rotations.assign(1, Quaternion(1, 0, 0, 0));
    _distances.assign(1, 0.0f);
    _length = 0;
    _spacing = 0;
    _inverseSpacing = 0;
}

void VertexPath::Build(const BezierPath& path, float spacing, const Vector3& upIn) {
    _closed = path.IsClosed();
    if (!(spacing > 0) || !std::isfinite(spacing)) spacing = kDefaultSpacing;
    const float upLength = glm::length(upIn);
    const Vector3 up = upLength > kDegenerate ? upIn / upLength : Math::Up;
    const int segments = path.GetSegmentCount();

    // The length is summed in double, and the second pass repeats exactly the same steps, so
    // both passes agree on every step's distance.
    double length = 0;
    for (int s = 0; s < segments; ++s) {
        const BezierSegment curve = path.GetSegment(s);
        const int steps = StepsOf(curve, spacing);
        Vector3 previous = curve[0];
        for (int k = 1; k <= steps; ++k) {
            const Vector3 current = EvaluateBezier(curve, float(k) / steps);
            length += glm::length(current - previous);
            previous = current;
        }
    }

    _points.clear();
    _tangents.clear();
    _distances.clear();
    if (segments == 0 || length <= kDegenerate) {
        Clear();
        if (path.GetAnchorCount() > 0) _points[0] = path.GetAnchor(0).position;
        ComputeNormals(up);
        return;
    }

    // Rounding to whole intervals makes the last vertex land on the end: length 1.04 at spacing
    // 0.1 gives 10 intervals of 0.104. The upper bound leaves room for the one vertex more than
    // there are intervals.
    const int intervals =
        static_cast<int>(std::clamp(std::round(length / spacing), 1.0, double(kMaxVertices - 1)));
    const double step = length / intervals;
    _length = static_cast<float>(length);
    _spacing = static_cast<float>(step);
    _inverseSpacing = static_cast<float>(intervals / length);

    auto emit = [&](const BezierSegment& curve, float t) {
        _points.push_back(EvaluateBezier(curve, t));
        const Vector3 derivative = BezierDerivative(curve, t);
        const float speed = glm::length(derivative);
        // A zero-length handle stops the curve for an instant; the tangent is mended below.
        _tangents.push_back(speed > kDegenerate ? derivative / speed : Vector3(0));
        _distances.push_back(static_cast<float>(step * (_points.size() - 1)));
    };

    emit(path.GetSegment(0), 0);
    double travelled = 0;
    int next = 1;  // index of the next vertex to place
    for (int s = 0; s < segments && next < intervals; ++s) {
        const BezierSegment curve = path.GetSegment(s);
        const int steps = StepsOf(curve, spacing);
        Vector3 previous = curve[0];
        for (int k = 1; k <= steps && next < intervals; ++k) {
            const Vector3 current = EvaluateBezier(curve, float(k) / steps);
            const double stepLength = glm::length(current - previous);
            // A loop, since one step can hold several vertices when the step count hits its cap.
            // With 0.95 travelled, a step of 0.1 and a target of 1.0, along is 0.5, so at k = 5 of
            // 32 steps t is 4.5 / 32.
            while (next < intervals && travelled + stepLength >= next * step) {
                const double along = stepLength > 0 ? (next * step - travelled) / stepLength : 0;
                emit(curve, (float(k - 1) + float(along)) / steps);
                ++next;
            }
            travelled += stepLength;
            previous = current;
        }
    }
    const BezierSegment last = path.GetSegment(segments - 1);
    while (next++ < intervals) emit(last, 1);  // only if rounding left one short
    // The end vertex is placed at t = 1 and given the measured length, so neither depends on
    // accumulated rounding.
    emit(last, 1);
    _distances.back() = _length;

    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i) {
        // A missing tangent becomes the chord between the vertices on either side. On a closed
        // path the last vertex repeats the first, so the ends look past the duplicate to count - 2
        // and 1.
        if (!IsZero(_tangents[i])) continue;
        const Vector3& before = i > 0 ? _points[i - 1] : (_closed ? _points[count - 2] : _points[i]);
        const Vector3& after = i < count - 1 ? _points[i + 1] : (_closed ? _points[1] : _points[i]);
        const Vector3 chord = after - before;
        const float chordLength = glm::length(chord);
        _tangents[i] = chordLength > 0 ? chord / chordLength : Math::Forward;
    }
    ComputeNormals(up);
}

// Expects unit tangents and a unit up. A zero normal means not yet known, and the passes below
// fill such gaps from neighbours before the rotations are built.
void VertexPath::ComputeNormals(const Vector3& up) {
    const int count = GetVertexCount();
    _normals.resize(count);
    for (int i = 0; i < count; ++i) _normals[i] = PerpendicularPart(up, _tangents[i]);

    // Where the path runs along `up` the projection vanishes: carry the neighbour's normal over,
    // forward first, then backward for a start that runs along `up`.
    for (int i = 1; i < count; ++i)
        if (IsZero(_normals[i]) && !IsZero(_normals[i - 1]))
            _normals[i] = PerpendicularPart(_normals[i - 1], _tangents[i]);
    for (int i = count - 2; i >= 0; --i)
        if (IsZero(_normals[i]) && !IsZero(_normals[i + 1]))
            _normals[i] = PerpendicularPart(_normals[i + 1], _tangents[i]);
    if (IsZero(_normals[0])) {
        // The whole path runs along `up`: any perpendicular will do, kept consistent.
        const Vector3& t = _tangents[0];
        _normals[0] = PerpendicularPart(std::abs(t.z) < 0.9f ? Math::Forward : Math::Right, t);
        for (int i = 1; i < count; ++i)
            if (IsZero(_normals[i])) _normals[i] = PerpendicularPart(_normals[i - 1], _tangents[i]);
    }

    _rotations.resize(count);
    for (int i = 0; i < count; ++i) {
        const Vector3& forward = _tangents[i];
        Vector3 normal = _normals[i];
        if (IsZero(normal)) normal = PerpendicularPart(Math::Right, forward);  // a cusp that reverses
        _normals[i] = normal;
        // The columns are right, up and forward. Normal cross forward, in that order, gives a
        // right-handed basis, which quat_cast needs to yield a rotation.
        const glm::mat3 basis(glm::cross(normal, forward), normal, forward);
        _rotations[i] = glm::normalize(glm::quat_cast(basis));
    }
}

// Inline: every distance query goes through it, and returning the lookup through memory costs more
// than the lookup itself.
inline VertexPath::Lookup VertexPath::Find(float distance, EndOfPathInstruction instruction) const {
    const int intervals = GetVertexCount() - 1;
    if (intervals == 0) return {0, 0, 0};
    // With length 10 and 100 intervals, distance 2.55 gives x = 25.5: index 25, fraction 0.5.
    // Under Stop, distance 10 gives x = 100; the clamp holds the index at 99 and the fraction
    // becomes 1, so next stays in range.
    const float x = ResolvePathDistance(distance, _length, instruction) * _inverseSpacing;
    const int index = std::clamp(static_cast<int>(x), 0, intervals - 1);
    return {index, index + 1, std::clamp(x - index, 0.0f, 1.0f)};
}

inline Vector3 VertexPath::PointAt(const Lookup& at) const {
    return glm::mix(_points[at.index], _points[at.next], at.fraction);
}

inline Quaternion VertexPath::RotationAt(const Lookup& at) const {
    const Quaternion& a = _rotations[at.index];
    Quaternion b = _rotations[at.next];
    // A quaternion and its negative are the same rotation, and neighbours may come out with
    // opposite signs; flipping one makes the blend take the short way.
    if (glm::dot(a, b) < 0) b = -b;
    // Neighbouring vertices turn by little, so a normalised blend is as good as a slerp.
    return glm::normalize(a * (1 - at.fraction) + b * at.fraction);
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction instruction) const {
    return PointAt(Find(distance, instruction));
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction instruction) const {
    const Lookup at = Find(distance, instruction);
    const Vector3 direction = glm::mix(_tangents[at.index], _tangents[at.next], at.fraction);
    const float length = glm::length(direction);
    // Blending unit vectors shortens the result, and opposite tangents can cancel it; the first
    // vertex's tangent then stands in.
    return length > kDegenerate ? direction / length : _tangents[at.index];
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction instruction) const {
    const Lookup at = Find(distance, instruction);
    const Vector3 normal = glm::mix(_normals[at.index], _normals[at.next], at.fraction);
    const float length = glm::length(normal);
    return length > kDegenerate ? normal / length : _normals[at.index];
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction instruction) const {
    return RotationAt(Find(distance, instruction));
}

VertexPath::Placement VertexPath::GetPlacementAtDistance(float distance,
                                                         EndOfPathInstruction instruction) const {
    const Lookup at = Find(distance, instruction);
    return {PointAt(at), RotationAt(at)};
}

// Tests the intervals in turn, so the cost grows with the vertex count. The strict comparison
// keeps the earliest of equal candidates, so a point on the seam of a closed path resolves to the
// start.
VertexPath::Lookup VertexPath::FindClosest(const Vector3& point) const {
    const int intervals = GetVertexCount() - 1;
    Lookup best{0, 0, 0};
    float bestDistance2 = glm::dot(point - _points[0], point - _points[0]);
    for (int i = 0; i < intervals; ++i) {
        const Vector3& a = _points[i];
        const Vector3 ab = _points[i + 1] - a;
        const float ab2 = glm::dot(ab, ab);
        // With a at the origin, ab = (2, 0, 0) and point (1.5, 1, 0), t is 3 / 4. Projections
        // beyond an end clamp to it, and coincident vertices use 0 instead of dividing by zero.
        const float t = ab2 > 0 ? std::clamp(glm::dot(point - a, ab) / ab2, 0.0f, 1.0f) : 0.0f;
        const Vector3 offset = point - (a + ab * t);
        const float distance2 = glm::dot(offset, offset);
        if (distance2 < bestDistance2) {
            bestDistance2 = distance2;
            best = {i, i + 1, t};
        }
    }
    return best;
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& point) const {
    const Lookup at = FindClosest(point);
    // Vertices are evenly spaced, so index 25 with fraction 0.5 at spacing 0.1 is distance 2.55;
    // the minimum absorbs rounding past the end.
    return std::min(_length, (at.index + at.fraction) * _spacing);
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& point) const {
    const Lookup at = FindClosest(point);
    return glm::mix(_points[at.index], _points[at.next], at.fraction);
}

}  // namespace Engine
