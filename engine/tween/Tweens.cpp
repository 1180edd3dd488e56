/*
 * Turns each request into a TweenTrack and hands it to the current runtime's TweenManager. The
 * transform helpers fill in only the end value, as the start is read when the tween begins, while
 * Float brings both. The target's handle stored in the track is also what Kill later matches.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Fault.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {

// Asks HasCurrent first, so having no runtime at all ends in the same null as having no manager.
TweenManager* CurrentManager() {
    return Runtime::HasCurrent() ? Runtime::Current().GetServer<TweenManager>() : nullptr;
}

Tween Start(const TweenTrack& track, float duration) {
    TweenManager* manager = CurrentManager();
    if (!manager) {
        Fault::Scene("No TweenManager runs on the current runtime: the tween is skipped");
        return {};
    }
    return manager->Add(track, duration);
}

// A transform lives exactly as long as its scene object, which therefore keys its tweens.
TweenTrack TransformTrack(TweenProperty property, Transform& transform) {
    TweenTrack track;
    track.property = property;
    track.target = transform.GetSceneObject().GetHandle();
    // A raw pointer, usable only while the scene object behind the handle above lives.
    track.transform = &transform;
    return track;
}

}  // namespace

Tween Tweens::Move(Transform& transform, const Vector3& to, float duration) {
    TweenTrack track = TransformTrack(TweenProperty::Position, transform);
    track.toVector = to;
    return Start(track, duration);
}

Tween Tweens::MoveLocal(Transform& transform, const Vector3& to, float duration) {
    TweenTrack track = TransformTrack(TweenProperty::LocalPosition, transform);
    track.toVector = to;
    return Start(track, duration);
}

Tween Tweens::MoveY(Transform& transform, float y, float duration) {
    TweenTrack track = TransformTrack(TweenProperty::PositionY, transform);
    track.toValue = y;
    return Start(track, duration);
}

Tween Tweens::Scale(Transform& transform, const Vector3& to, float duration) {
    TweenTrack track = TransformTrack(TweenProperty::LocalScale, transform);
    track.toVector = to;
    return Start(track, duration);
}

Tween Tweens::RotateLocal(Transform& transform, const Vector3& degrees, float duration) {
    TweenTrack track = TransformTrack(TweenProperty::LocalRotation, transform);
    // A quaternion holds an orientation and no count of turns: 370 degrees about one axis ends
    // where 10 does.
    track.toRotation = Math::FromEuler(degrees);
    return Start(track, duration);
}

Tween Tweens::LookAt(Transform& transform, const Vector3& point, float duration, const Vector3& up) {
    TweenTrack track = TransformTrack(TweenProperty::LookAt, transform);
    // Holds the point to face, not a position to move to; the end rotation is worked out from it
    // in TweenTrack::Begin.
    track.toVector = point;
    track.up = up;
    return Start(track, duration);
}

Tween Tweens::Float(Object& target, float from, float to, float duration, Delegate<float> setter) {
    TweenTrack track;
    track.property = TweenProperty::Float;
    // Keyed by the object passed in, so a component's float tween is not stopped by killing its
    // scene object's tweens.
    track.target = target.GetHandle();
    track.setter = setter;
    track.fromValue = from;
    track.toValue = to;
    return Start(track, duration);
}

void Tweens::Kill(const Object& target) {
    // Without a manager there is nothing to stop, so unlike Start this reports no fault.
    if (TweenManager* manager = CurrentManager()) manager->Kill(target.GetHandle());
}

// Goes through the scene object because TransformTrack stores that handle, not one of the
// transform.
void Tweens::Kill(const Transform& transform) { Kill(transform.GetSceneObject()); }

}  // namespace Engine
