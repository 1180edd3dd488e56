#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/path/BezierPath.h"
#include "engine/path/EndOfPathInstruction.h"

namespace Engine {

/// A Bezier path sampled into vertices evenly spaced along its length, with a tangent, a normal
/// and the cumulative distance at each, ready for distance queries and for drawing as a ribbon.
///
/// Vertex i lies at distance i × length / (count − 1), measured along the curve itself, so a
/// distance finds its vertex pair without a search. A closed path repeats its first vertex at
/// the end. A path of no length (fewer than two anchors, or all at one place) is a single
/// vertex: the first anchor, or the origin when there is none.
///
/// Normals are the `up` vector made perpendicular to the tangent (a flat track has `up` itself);
/// where the path runs along `up`, the neighbouring normal is carried over. Rotations face along
/// the tangent (+z) with the normal as up (+y).
class VertexPath {
public:
    static constexpr float kDefaultSpacing = 0.1f;
    /// Upper bound on the vertex count, so a tiny spacing on a long path cannot exhaust memory.
    static constexpr int kMaxVertices = 1 << 20;

    VertexPath() { Clear(); }
    /// Samples `path` every `spacing` units (rounded so the last vertex lands on the end).
    VertexPath(const BezierPath& path, float spacing, const Vector3& up = Math::Up);

    /// Resamples from `path`; reuses the buffers. A spacing that is not positive is taken as
    /// kDefaultSpacing.
    void Build(const BezierPath& path, float spacing, const Vector3& up = Math::Up);

    bool IsClosed() const { return _closed; }
    /// Length along the curve.
    float GetLength() const { return _length; }
    /// Actual distance between consecutive vertices along the curve (0 for a single vertex).
    float GetSpacing() const { return _spacing; }
    int GetVertexCount() const { return static_cast<int>(_points.size()); }
    std::span<const Vector3> GetPoints() const { return _points; }
    /// Unit directions of travel.
    std::span<const Vector3> GetTangents() const { return _tangents; }
    /// Unit up vectors, perpendicular to the tangents.
    std::span<const Vector3> GetNormals() const { return _normals; }
    /// Distance along the curve from the start to each vertex.
    std::span<const float> GetCumulativeDistances() const { return _distances; }

    /// Position at `distance` from the start.
    Vector3 GetPointAtDistance(float distance,
                               EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
    /// Unit direction of travel at `distance`.
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
    /// Unit normal at `distance`.
    Vector3 GetNormalAtDistance(float distance,
                                EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
    /// Orientation at `distance`: forward along the path, up along its normal.
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;

    /// Where something standing at `distance` is and how it faces: the point and the rotation
    /// of the two queries above, from one lookup.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    Placement GetPlacementAtDistance(float distance,
                                     EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;

    /// Distance from the start of the point on the path nearest to `point`.
    float GetClosestDistanceAlongPath(const Vector3& point) const;
    /// The point on the path nearest to `point`.
    Vector3 GetClosestPointOnPath(const Vector3& point) const;

private:
    /// A place between two neighbouring vertices.
    struct Lookup {
        int index;       // first vertex of the pair
        int next;        // second vertex (the same one on a single-vertex path)
        float fraction;  // 0…1 toward the next vertex
    };

    void Clear();
    void ComputeNormals(const Vector3& up);
    Lookup Find(float distance, EndOfPathInstruction instruction) const;
    Vector3 PointAt(const Lookup& at) const;
    Quaternion RotationAt(const Lookup& at) const;
    Lookup FindClosest(const Vector3& point) const;

    std::vector<Vector3> _points;
    std::vector<Vector3> _tangents;
    std::vector<Vector3> _normals;
    std::vector<Quaternion> _rotations;
    std::vector<float> _distances;
    float _length = 0;
    float _spacing = 0;
    float _inverseSpacing = 0;  // distance to vertex index, without a division per query
    bool _closed = false;
};

}  // namespace Engine
