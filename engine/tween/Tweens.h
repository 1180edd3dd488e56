#pragma once
#include <concepts>
#include <type_traits>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

/// Anything whose colour can be read and written (UI images, text labels): its alpha can fade.
template <class T>
concept ColorTarget = std::is_base_of_v<Object, T> && requires(T& target, Color color) {
    { target.GetColor() } -> std::convertible_to<Color>;
    target.SetColor(color);
};

/// Starts and stops tweens on the current runtime's TweenManager. Each tween runs for `duration`
/// seconds per cycle, by default once, out-quad, on scaled time; the returned handle changes that.
/// A tween ends quietly (no callback) once its target is destroyed. Without a TweenManager
/// nothing starts: an error is logged and the handle is stale.
class Tweens {
public:
    /// Moves the world position to `to`.
    static Tween Move(Transform& transform, const Vector3& to, float duration);
    /// Moves the position relative to the parent to `to`.
    static Tween MoveLocal(Transform& transform, const Vector3& to, float duration);
    /// Moves the world height to `y` (an absolute height); x and z stay free to change meanwhile.
    static Tween MoveY(Transform& transform, float y, float duration);
    /// Scales the local scale to `to`.
    static Tween Scale(Transform& transform, const Vector3& to, float duration);
    /// Turns the local rotation to the Euler angles `degrees`, the shortest way.
    static Tween RotateLocal(Transform& transform, const Vector3& degrees, float duration);
    /// Turns the world rotation to face the world point `point` with up towards `up`; the rotation
    /// to end at is taken when the tween starts.
    static Tween LookAt(Transform& transform, const Vector3& point, float duration,
                        const Vector3& up = Math::Up);
    /// Hands a float going from `from` to `to` to `setter` every frame while `target` lives.
    static Tween Float(Object& target, float from, float to, float duration, Delegate<float> setter);
    /// Fades the colour alpha of `target` from its current value to `to`; the colour channels stay.
    template <ColorTarget T>
    static Tween Fade(T& target, float to, float duration) {
        T* faded = &target;
        const Color start = target.GetColor();
        return Float(target, start.a, to, duration, Delegate<float>::FromCallable([faded](float alpha) {
                         Color color = faded->GetColor();
                         color.a = alpha;
                         faded->SetColor(color);
                     }));
    }

    /// Stops every tween of `target` (a component, or the scene object itself) without completing
    /// it: no callbacks, values stay where they are.
    static void Kill(const Object& target);
    /// Stops every tween of `transform` (the transform tweens of its scene object).
    static void Kill(const Transform& transform);
};

}  // namespace Engine
