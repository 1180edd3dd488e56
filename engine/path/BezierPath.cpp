#include "engine/path/BezierPath.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr float kTiny = 1e-6f;

Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = glm::length(v);
    return length > kTiny ? v / length : Vector3(0);
}

/// A handle along the unit `direction` toward a neighbour at `toNeighbour`, as long as a circular
/// arc through both anchors with that tangent needs: |d| × 2 / (3 (1 + cos a)), a being the angle
/// between the tangent and the chord. A third of the chord when they agree, up to two thirds at
/// a right angle (beyond that the arc would bulge backwards, so the angle is capped there).
Vector3 ArcHandle(const Vector3& direction, const Vector3& toNeighbour) {
    const float chord = glm::length(toNeighbour);
    if (chord <= kTiny) return Vector3(0);
    const float cosAngle = std::max(0.0f, glm::dot(direction, toNeighbour / chord));
    return direction * (chord * 2 / (3 * (1 + cosAngle)));
}
}  // namespace

BezierPath::BezierPath(std::vector<BezierAnchor> anchors, bool closed)
    : _anchors(std::move(anchors)), _closed(closed) {}

BezierPath BezierPath::Smooth(std::span<const Vector3> points, bool closed) {
    std::vector<BezierAnchor> anchors;
    ComputeAutoHandles(points, closed, anchors);
    return BezierPath(std::move(anchors), closed);
}

void BezierPath::ComputeAutoHandles(std::span<const Vector3> points, bool closed,
                                    std::vector<BezierAnchor>& out) {
    const int count = static_cast<int>(points.size());
    out.resize(points.size());
    for (int i = 0; i < count; ++i) out[i] = {points[i], Vector3(0), Vector3(0)};
    if (count < 2) return;

    const bool wraps = closed && count > 2;
    for (int i = 0; i < count; ++i) {
        const bool hasPrevious = wraps || i > 0;
        const bool hasNext = wraps || i < count - 1;
        if (!hasPrevious || !hasNext) continue;  // open ends are done below, from their neighbour
        const Vector3& p = points[i];
        const Vector3 toPrevious = points[(i - 1 + count) % count] - p;
        const Vector3 toNext = points[(i + 1) % count] - p;
        const Vector3 direction = NormalizedOrZero(NormalizedOrZero(toNext) - NormalizedOrZero(toPrevious));
        out[i].handleIn = ArcHandle(-direction, toPrevious);
        out[i].handleOut = ArcHandle(direction, toNext);
    }
    if (wraps) return;

    // Open ends: point at the neighbour's handle, which keeps the end segment's curvature low
    // instead of starting with a kink. A closed pair gets the same, and a straight way back.
    const Vector3 firstAim = points[1] + out[1].handleIn - points[0];
    out[0].handleOut = ArcHandle(NormalizedOrZero(firstAim), points[1] - points[0]);
    const Vector3 lastAim = points[count - 2] + out[count - 2].handleOut - points[count - 1];
    out[count - 1].handleIn = ArcHandle(NormalizedOrZero(lastAim), points[count - 2] - points[count - 1]);
}

void BezierPath::Assign(std::span<const BezierAnchor> anchors, bool closed) {
    _anchors.assign(anchors.begin(), anchors.end());
    _closed = closed;
}

int BezierPath::GetSegmentCount() const {
    const int count = GetAnchorCount();
    if (count < 2) return 0;
    return _closed ? count : count - 1;
}

BezierSegment BezierPath::GetSegment(int segment) const {
    const BezierAnchor& a = _anchors[segment];
    const BezierAnchor& b = _anchors[segment + 1 < GetAnchorCount() ? segment + 1 : 0];
    return {a.position, a.position + a.handleOut, b.position + b.handleIn, b.position};
}

void BezierPath::Transform(const Matrix4& matrix) {
    const glm::mat3 linear(matrix);
    for (BezierAnchor& a : _anchors) {
        a.position = Vector3(matrix * Vector4(a.position, 1));
        a.handleIn = linear * a.handleIn;
        a.handleOut = linear * a.handleOut;
    }
}

}  // namespace Engine
