#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

Vector3 ClipCurve::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    auto previous = next - 1;
    float span = next->time - previous->time;
    return glm::mix(previous->value, next->value, (time - previous->time) / span);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<ClipCurve> curves)
    : _name(std::move(name)), _length(length), _loop(loop), _curves(std::move(curves)) {}

const ClipCurve* AnimationClip::FindCurve(std::string_view path, CurveProperty property) const {
    for (const ClipCurve& curve : _curves)
        if (curve.property == property && curve.path == path) return &curve;
    return nullptr;
}

}  // namespace Engine
