#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/path/BezierPath.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/VertexPath.h"

namespace Engine {

/// The two handles of one anchor, as offsets from the anchor in the object's local space: the
/// curve arrives through anchor + handleIn and leaves through anchor + handleOut.
struct PathTangent {
    Vector3 handleIn{0, 0, 0};
    Vector3 handleOut{0, 0, 0};

    void VisitFields(FieldVisitor& visitor) {
        Visit(visitor, "handleIn", handleIn);
        Visit(visitor, "handleOut", handleOut);
    }
};

/// A curve through designer anchors, sampled into evenly spaced vertices in world space.
///
/// Designer fields: `_anchors` (points local to the object), `_isClosed`, `_spacing` (world units
/// between vertices), `_autoTangents` (smooth handles chosen automatically) and `_tangents` (one
/// PathTangent per anchor, used when `_autoTangents` is false). The path follows its object's
/// transform; its normal is the object's up made perpendicular to the path.
///
/// The sampled path is rebuilt on the first query after an edit or a move of the object, so a
/// path that stands still costs nothing to keep.
class Path final : public Component {
    RH_COMPONENT(Path)
public:
    void VisitFields(FieldVisitor& visitor) override;

    /// Raised after the anchors or the shape settings were changed through this component (not
    /// when its object moves: the path follows the move by itself).
    Event<> OnPathChanged;

    // Editing. Every change raises OnPathChanged.
    /// Replaces the anchors (local space).
    void SetAnchors(std::span<const Vector3> anchors);
    /// Moves one anchor (local space); false, and nothing changes, when the index is out of range.
    bool MoveAnchor(int index, const Vector3& localPosition);
    void SetClosed(bool closed);
    /// Designer distance between vertices, in world units.
    void SetSpacing(float spacing);
    /// Gives every anchor its handles (one entry per anchor) and turns automatic tangents off.
    void SetTangents(std::span<const PathTangent> tangents);
    /// Switches automatic tangents on or off (off uses the tangents last given).
    void SetAutoTangents(bool autoTangents);

    std::span<const Vector3> GetAnchors() const { return _anchors; }
    bool IsClosed() const { return _isClosed; }
    float GetSpacing() const { return _spacing; }
    bool HasAutoTangents() const { return _autoTangents; }

    // World-space queries.
    /// Length along the path, world units.
    float GetLength() const { return Sampled().GetLength(); }
    /// World position at `distance` from the start.
    Vector3 GetPointAtDistance(float distance,
                               EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const {
        return Sampled().GetPointAtDistance(distance, instruction);
    }
    /// World orientation at `distance`: forward along the path, up along its normal.
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const {
        return Sampled().GetRotationAtDistance(distance, instruction);
    }
    /// World direction of travel at `distance`.
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const {
        return Sampled().GetDirectionAtDistance(distance, instruction);
    }
    /// World normal at `distance`.
    Vector3 GetNormalAtDistance(float distance,
                                EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const {
        return Sampled().GetNormalAtDistance(distance, instruction);
    }
    /// Distance along the path of the point nearest to `worldPoint`.
    float GetClosestDistanceAlongPath(const Vector3& worldPoint) const {
        return Sampled().GetClosestDistanceAlongPath(worldPoint);
    }
    /// World point of the path nearest to `worldPoint`.
    Vector3 GetClosestPointOnPath(const Vector3& worldPoint) const {
        return Sampled().GetClosestPointOnPath(worldPoint);
    }
    /// The sampled path in world space: points, tangents, normals, distances (for drawing).
    const VertexPath& GetVertexPath() const { return Sampled(); }
    /// Changes whenever the sampled path does (an edit, or a move of the object or a parent).
    uint32_t GetBuildCount() const {
        Sampled();
        return _builds;
    }
    /// The curve in world space.
    const BezierPath& GetBezierPath() const {
        Sampled();
        return _bezier;
    }

private:
    void Edited();
    /// The sampled path, rebuilt first if an edit or a move of the object made it stale.
    const VertexPath& Sampled() const;
    /// Resamples in world space; bad field values are reported after an edit or a load only, not
    /// again on every move of the object.
    void Rebuild(bool reportBadData) const;

    std::vector<Vector3> _anchors;
    bool _isClosed = false;
    float _spacing = VertexPath::kDefaultSpacing;
    bool _autoTangents = true;
    std::vector<PathTangent> _tangents;

    // A cache of the fields above in world space; queries refresh it, hence mutable.
    mutable std::vector<BezierAnchor> _scratch;
    mutable BezierPath _bezier;
    mutable VertexPath _vertexPath;
    // The world version the path was sampled at: it changes with this transform, a parent or
    // the parent chain itself, and is cheaper to compare than the world matrix is to compute.
    mutable uint32_t _builtWorldVersion = 0;
    mutable bool _stale = true;
    mutable uint32_t _builds = 0;
};

}  // namespace Engine
