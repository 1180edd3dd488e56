#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// A ribbon left behind a moving object. While active it records its object's world position
/// after the frame's movement (in its late update) whenever it is at least `_minVertexDistance`
/// from the last point, and drops points older than `_time` seconds of scaled game time.
/// Deactivating it keeps its points (they go on ageing); Clear() empties it, as a pooled object
/// needs before it reappears elsewhere. Points live in a ring of `_maxPoints` (sized on wake):
/// when it is full the oldest point gives way.
class Trail final : public Component {
    RH_COMPONENT(Trail)
public:
    ~Trail() override;
    void VisitFields(FieldVisitor& visitor) override;

    /// Forgets every point.
    void Clear();
    /// The recorded positions, oldest first, contiguous for the renderer.
    std::span<const Vector3> GetPoints() const { return {_positions.data() + _first, _count}; }
    /// Seconds of scaled game time since point `index` (of GetPoints) was recorded.
    float GetPointAge(size_t index) const;
    /// Seconds a point lasts.
    float GetTime() const { return _time; }
    float GetWidth() const { return _width; }
    const Color& GetColor() const { return _color; }

    /// Every trail that is active and enabled.
    static std::span<Trail* const> GetActive();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void DropPointsOlderThan(double oldest);
    void Record(const Vector3& position, double now);

    float _time = 0.5f;
    float _width = 0.2f;
    Color _color;
    float _minVertexDistance = 0.1f;
    int _maxPoints = 128;

    // Each point is written at its ring slot and again one capacity further on, so the live
    // points, oldest first, are always one contiguous run starting at _first.
    std::vector<Vector3> _positions;  // 2 × capacity
    std::vector<double> _times;       // capacity
    size_t _first = 0;
    size_t _count = 0;
};

}  // namespace Engine
