#pragma once
#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// One anchor of a Bezier path with its two handles, each an offset from the anchor: the curve
/// arrives through position + handleIn and leaves through position + handleOut.
struct BezierAnchor {
    Vector3 position{0, 0, 0};
    Vector3 handleIn{0, 0, 0};
    Vector3 handleOut{0, 0, 0};
};

/// Four control points of one cubic segment: start, start + handleOut, end + handleIn, end.
using BezierSegment = std::array<Vector3, 4>;

/// Point on a cubic segment at curve parameter t in 0…1 (not proportional to distance).
inline Vector3 EvaluateBezier(const BezierSegment& c, float t) {
    const float u = 1 - t;
    return u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
}

/// Derivative with respect to t of a cubic segment at parameter t.
inline Vector3 BezierDerivative(const BezierSegment& c, float t) {
    const float u = 1 - t;
    return 3 * u * u * (c[1] - c[0]) + 6 * u * t * (c[2] - c[1]) + 3 * t * t * (c[3] - c[2]);
}

/// A chain of cubic Bezier segments through anchors, open or closed. Pure math: no scene, no
/// transform; the space is whatever space the anchors are in.
class BezierPath {
public:
    BezierPath() = default;
    /// A path through `anchors` using their handles as given.
    BezierPath(std::vector<BezierAnchor> anchors, bool closed);
    /// A smooth path through `points` with automatic handles (see ComputeAutoHandles).
    static BezierPath Smooth(std::span<const Vector3> points, bool closed);

    /// Fills `out` with one anchor per point and handles that make the curve smooth: at each
    /// anchor the tangent bisects the directions to its neighbours (Catmull-Rom-like) and each
    /// handle has the length a circular arc to the neighbour on its side would need (about a
    /// third of the distance), so evenly spaced points on a circle trace the circle. The ends of
    /// an open path aim at their neighbour's handle.
    static void ComputeAutoHandles(std::span<const Vector3> points, bool closed,
                                   std::vector<BezierAnchor>& out);

    /// Replaces the anchors and handles; reuses the storage.
    void Assign(std::span<const BezierAnchor> anchors, bool closed);

    bool IsClosed() const { return _closed; }
    int GetAnchorCount() const { return static_cast<int>(_anchors.size()); }
    const BezierAnchor& GetAnchor(int index) const { return _anchors[index]; }
    /// Segments between consecutive anchors; a closed path of two or more anchors adds the one
    /// from the last anchor back to the first.
    int GetSegmentCount() const;
    /// The four control points of a segment.
    BezierSegment GetSegment(int segment) const;
    /// Point on a segment at curve parameter t in 0…1 (not proportional to distance).
    Vector3 Evaluate(int segment, float t) const { return EvaluateBezier(GetSegment(segment), t); }
    /// Derivative with respect to t on a segment at parameter t.
    Vector3 Derivative(int segment, float t) const { return BezierDerivative(GetSegment(segment), t); }

    /// Applies an affine transform to every anchor and handle; the curve follows exactly.
    void Transform(const Matrix4& matrix);

private:
    std::vector<BezierAnchor> _anchors;
    bool _closed = false;
};

}  // namespace Engine
