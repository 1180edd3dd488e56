/*
 * Keeps a curve defined by local-space anchors and serves queries from a cached world-space
 * sampling. Setters go through Edited, which does no sampling; the next query reaches Sampled,
 * which decides whether to rebuild. Rebuild turns anchors into handles, moves the Bezier path to
 * world space and samples it into vertices.
 */
#include "engine/path/Path.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fault.h"

namespace Engine {

RH_REGISTER_COMPONENT(Path);

void Path::VisitFields(FieldVisitor& visitor) {
    Component::VisitFields(visitor);
    RH_FIELD(visitor, _anchors);
    RH_FIELD(visitor, _isClosed);
    RH_FIELD(visitor, _spacing, 0.001);
    RH_FIELD(visitor, _autoTangents);
    RH_FIELD(visitor, _tangents);
    // A visit may write any field (loading, cloning, an inspector), so resample on next use.
    _stale = true;
}

// The flag is set before the event is raised, so a listener that queries the path from its handler
// gets the new shape.
void Path::Edited() {
    _stale = true;
    OnPathChanged.Raise();
}

void Path::SetAnchors(std::span<const Vector3> anchors) {
    _anchors.assign(anchors.begin(), anchors.end());
    Edited();
}

bool Path::MoveAnchor(int index, const Vector3& localPosition) {
    if (index < 0 || index >= static_cast<int>(_anchors.size())) return false;
    _anchors[index] = localPosition;
    Edited();
    return true;
}

void Path::SetClosed(bool closed) {
    _isClosed = closed;
    Edited();
}

void Path::SetSpacing(float spacing) {
    _spacing = spacing;
    Edited();
}

void Path::SetTangents(std::span<const PathTangent> tangents) {
    _tangents.assign(tangents.begin(), tangents.end());
    _autoTangents = false;
    Edited();
}

void Path::SetAutoTangents(bool autoTangents) {
    _autoTangents = autoTangents;
    Edited();
}

const VertexPath& Path::Sampled() const {
    if (_stale) {
        Rebuild(true);
    } else if (GetTransform().GetWorldVersion() != _builtWorldVersion) {
        Rebuild(false);
    }
    return _vertexPath;
}

void Path::Rebuild(bool reportBadData) const {
    const Matrix4 localToWorld = GetTransform().LocalToWorld();
    // Handles are chosen in local space and the whole curve is then moved to world space, so the
    // world curve is exactly the object's curve carried by its transform.
    BezierPath::ComputeAutoHandles(_anchors, _isClosed, _scratch);
    // Automatic handles were computed for all anchors first, so given tangents just overwrite a
    // prefix: with 5 anchors and 3 tangents, anchors 0 to 2 take the given handles and 3 and 4
    // keep the automatic ones.
    if (!_autoTangents) {
        if (reportBadData && _tangents.size() != _anchors.size())
            Fault::Scene("Path on '" + GetSceneObject().GetPath() + "': _tangents has " +
                         std::to_string(_tangents.size()) + " entries for " +
                         std::to_string(_anchors.size()) +
                         " anchors; anchors without one get automatic tangents");
        const std::size_t given = std::min(_tangents.size(), _anchors.size());
        for (std::size_t i = 0; i < given; ++i) {
            _scratch[i].handleIn = _tangents[i].handleIn;
            _scratch[i].handleOut = _tangents[i].handleOut;
        }
    }
    float spacing = _spacing;
    // The negated comparison also catches NaN. The fallback goes into the local copy, so the field
    // keeps the value it was given.
    if (!(spacing > 0) || !std::isfinite(spacing)) {
        if (reportBadData)
            Fault::Scene("Path on '" + GetSceneObject().GetPath() + "': _spacing " +
                         std::to_string(_spacing) + " is not a positive number; using " +
                         std::to_string(VertexPath::kDefaultSpacing));
        spacing = VertexPath::kDefaultSpacing;
    }

    _bezier.Assign(_scratch, _isClosed);
    // Sampling comes after the transform, so spacing is in world units: a local length of 10 under
    // a scale of 2 at spacing 0.5 gives 40 intervals, not 20.
    _bezier.Transform(localToWorld);
    const Vector3 up = glm::mat3(localToWorld) * Math::Up;
    _vertexPath.Build(_bezier, spacing, up);
    _builtWorldVersion = GetTransform().GetWorldVersion();
    _stale = false;
    ++_builds;
}

}  // namespace Engine
