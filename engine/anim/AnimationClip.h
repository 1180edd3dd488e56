#pragma once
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

/// The keys of one property of one transform, found by its path from the animator's object
/// ("" is the animator's own object, "Model/Barrel" a grandchild).
struct ClipCurve {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    std::vector<Keyframe> keys;  // at least one, strictly increasing times

    /// The value at `time`, linear between keys and held flat before the first and after the last.
    Vector3 Evaluate(float time) const;
};

/// A keyframed motion of a hierarchy: curves over a length, played once or looping.
class AnimationClip {
public:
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
