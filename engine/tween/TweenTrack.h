#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Transform;

/// Which value a tween drives.
enum class TweenProperty {
    Position,       ///< world position
    LocalPosition,  ///< position relative to the parent
    PositionY,      ///< world height only; x and z stay free for others to change
    LocalScale,
    LocalRotation,  ///< turned the shortest way
    LookAt,         ///< world rotation, turning to face a point
    Float,          ///< any float, handed to a setter
};

/// What a tween animates: one property of one target and the value it goes to. Transform
/// properties read their start value when the tween starts, that is after its delay.
struct TweenTrack {
    TweenProperty property = TweenProperty::Float;
    /// The target's liveness: the tween ends quietly once it dies; also the key of kill by target.
    ObjectHandle target;
    Transform* transform = nullptr;  // transform properties
    Delegate<float> setter;          // Float

    Vector3 fromVector{0.0f};  // Position, LocalPosition, LocalScale
    Vector3 toVector{0.0f};    // ... and for LookAt the world point to face
    Vector3 up = Math::Up;     // LookAt
    Quaternion fromRotation{1, 0, 0, 0};
    Quaternion toRotation{1, 0, 0, 0};
    float fromValue = 0.0f;  // PositionY, Float
    float toValue = 0.0f;

    /// Reads the start value from the target (and, for LookAt, the rotation to end at).
    void Begin();
    /// Sets the target to the value at eased fraction `eased` of the way (0 start, 1 end).
    void Apply(float eased) const;
};

}  // namespace Engine
