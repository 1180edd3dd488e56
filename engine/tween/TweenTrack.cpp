/*
 * Captures where a tween begins and writes where it stands. Begin stores the transform's current
 * value as the start, and Apply then blends from it to the end value, so Begin has to run before
 * the first Apply. Both go through the raw transform pointer without checking it, so the caller
 * must know that the target still lives.
 */
#include "engine/tween/TweenTrack.h"

#include "engine/core/Transform.h"

namespace Engine {

void TweenTrack::Begin() {
    switch (property) {
        case TweenProperty::Position:
            fromVector = transform->GetPosition();
            break;
        case TweenProperty::LocalPosition:
            fromVector = transform->GetLocalPosition();
            break;
        case TweenProperty::PositionY:
            fromValue = transform->GetPosition().y;
            break;
        case TweenProperty::LocalScale:
            fromVector = transform->GetLocalScale();
            break;
        case TweenProperty::LocalRotation:
            fromRotation = transform->GetLocalRotation();
            break;
        case TweenProperty::LookAt: {
            fromRotation = transform->GetRotation();
            // The test below is on the squared length, so 1e-12 means a distance of about 0.000001
            // units.
            const Vector3 direction = toVector - transform->GetPosition();
            // Standing on the point leaves no direction to face: keep the rotation.
            toRotation =
                glm::dot(direction, direction) > 1e-12f ? Math::LookRotation(direction, up) : fromRotation;
            break;
        }
        // The start value came with the track, so there is nothing to read.
        case TweenProperty::Float:
            break;
    }
    // q and -q are the same rotation; of the two, slerp towards the one on the near side so the
    // turn takes the short way (350° to 10° passes 0°, not 180°).
    if (glm::dot(fromRotation, toRotation) < 0.0f) toRotation = -toRotation;
}

// The fraction is not clamped: going from 2 to 6, an eased value of 1.25 gives 7.
void TweenTrack::Apply(float eased) const {
    switch (property) {
        case TweenProperty::Position:
            transform->SetPosition(glm::mix(fromVector, toVector, eased));
            break;
        case TweenProperty::LocalPosition:
            transform->SetLocalPosition(glm::mix(fromVector, toVector, eased));
            break;
        case TweenProperty::PositionY: {
            // Read anew on each call, since a stored position would undo what others did to x and
            // z.
            Vector3 position = transform->GetPosition();
            position.y = glm::mix(fromValue, toValue, eased);
            transform->SetPosition(position);
            break;
        }
        case TweenProperty::LocalScale:
            transform->SetLocalScale(glm::mix(fromVector, toVector, eased));
            break;
        case TweenProperty::LocalRotation:
            // Normalizing keeps rounding errors from leaving a quaternion that is not of unit
            // length.
            transform->SetLocalRotation(glm::normalize(glm::slerp(fromRotation, toRotation, eased)));
            break;
        case TweenProperty::LookAt:
            transform->SetRotation(glm::normalize(glm::slerp(fromRotation, toRotation, eased)));
            break;
        case TweenProperty::Float:
            setter(glm::mix(fromValue, toValue, eased));
            break;
    }
}

}  // namespace Engine
