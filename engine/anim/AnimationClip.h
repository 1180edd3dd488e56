#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// The transform property a curve drives. Rotation is keyed as Euler angles in degrees.
enum class CurveProperty { Position, Rotation, Scale };

/// One key of a curve: a value at a time (seconds from the start of the clip).
struct Keyframe {
    float time = 0;
    Vector3 value{0, 0, 0};
};

/// One key of a rotation curve as a turn.
struct RotationKey {
    float time = 0;
    Quaternion value{1, 0, 0, 0};
};

/// The keys of one property of one transform, found by its path from the animator's object
/// ("" is the animator's own object, "Model/Barrel" a grandchild).
struct ClipCurve {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    std::vector<Keyframe> keys;  // at least one, strictly increasing times; rotations in Euler degrees
    /// A rotation curve's keys as turns, made by the clip: each pair of neighbours is blended
    /// linearly and normalised, and keys are added where that would leave the Euler angles'
    /// own path (each angle linear between keys) by more than kRotationTolerance degrees.
    std::vector<RotationKey> rotations;

    static constexpr float kRotationTolerance = 0.01f;

    /// The value at `time`, linear between keys and held flat before the first and after the last.
    /// A caller that plays the curve on frame by frame may keep a `cursor` (0 at first) for it:
    /// it remembers the keys last used, and a time at or just after them needs no search.
    Vector3 Evaluate(float time, std::size_t* cursor = nullptr) const;
    /// A rotation curve's turn at `time`, held before the first key and after the last; `cursor`
    /// as for Evaluate, one per curve.
    Quaternion EvaluateRotation(float time, std::size_t* cursor = nullptr) const;
};

/// A keyframed motion of a hierarchy: curves over a length, played once or looping.
class AnimationClip {
public:
    /// Prepares the turns of the rotation curves.
    AnimationClip(std::string name, float length, bool loop, std::vector<ClipCurve> curves);

    const std::string& GetName() const { return _name; }
    float GetLength() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<ClipCurve>& GetCurves() const { return _curves; }
    /// The curve of one property of one path, or nullptr.
    const ClipCurve* FindCurve(std::string_view path, CurveProperty property) const;

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<ClipCurve> _curves;
};

}  // namespace Engine
