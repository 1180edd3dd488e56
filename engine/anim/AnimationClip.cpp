#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Below this many halvings a span of keys turns less than a degree per piece, whatever it holds.
constexpr int kMostHalvings = 12;

// From the turn between them rather than from their dot product, which a float cannot tell
// from 1 below a few hundredths of a degree.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion between = glm::conjugate(a) * b;
    const float sine = glm::length(Vector3(between.x, between.y, between.z));
    return glm::degrees(2.0f * std::atan2(sine, std::abs(between.w)));
}

Quaternion Blend(const Quaternion& from, const Quaternion& to, float t) {
    return glm::normalize(from * (1.0f - t) + to * t);
}

// The turn of `degrees` on the same side of the quaternion sphere as `near`, so that blending
// the two takes the short way between them.
Quaternion TurnNear(const Vector3& degrees, const Quaternion& near) {
    const Quaternion turn = Math::FromEuler(degrees);
    return glm::dot(turn, near) < 0.0f ? -turn : turn;
}

// Appends the keys that carry the turn from `from` (already appended) to `to` along the Euler
// path, halving the span wherever a blend of its ends strays from that path.
void AppendSpan(const Keyframe& from, const Keyframe& to, std::vector<RotationKey>& out, int halvings) {
    const Quaternion start = out.back().value;
    const Quaternion end = TurnNear(to.value, start);
    bool close = true;
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        const Quaternion onPath = Math::FromEuler(glm::mix(from.value, to.value, t));
        if (DegreesBetween(Blend(start, end, t), onPath) > ClipCurve::kRotationTolerance) close = false;
    }
    if (close || halvings == kMostHalvings) {
        out.push_back({to.time, end});
        return;
    }
    const Keyframe middle{0.5f * (from.time + to.time), 0.5f * (from.value + to.value)};
    AppendSpan(from, middle, out, halvings + 1);
    AppendSpan(middle, to, out, halvings + 1);
}

std::vector<RotationKey> Turns(const std::vector<Keyframe>& keys) {
    std::vector<RotationKey> turns{{keys.front().time, Math::FromEuler(keys.front().value)}};
    for (std::size_t i = 1; i < keys.size(); ++i) AppendSpan(keys[i - 1], keys[i], turns, 0);
    return turns;
}

// The keys' value at `time`: held before the first and after the last, `blend` between.
template <class Key, class Blender>
auto Sample(const std::vector<Key>& keys, float time, std::size_t* cursor, Blender blend) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`. Times rise strictly, so a key after `time` whose predecessor is
    // not is that key: the cursor's, or the one after it as play moves on, else a search finds it.
    auto isNext = [&](std::size_t k) {
        return k > 0 && k < keys.size() && keys[k - 1].time <= time && time < keys[k].time;
    };
    std::size_t next = cursor ? *cursor : 0;
    if (!isNext(next) && !isNext(++next)) {
        const auto after = [](float t, const Key& key) { return t < key.time; };
        next = static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), time, after) - keys.begin());
    }
    if (cursor) *cursor = next;
    const Key& previous = keys[next - 1];
    const Key& following = keys[next];
    return blend(previous.value, following.value, (time - previous.time) / (following.time - previous.time));
}

}  // namespace

Vector3 ClipCurve::Evaluate(float time, std::size_t* cursor) const {
    return Sample(keys, time, cursor, [](const Vector3& a, const Vector3& b, float t) { return glm::mix(a, b, t); });
}

Quaternion ClipCurve::EvaluateRotation(float time, std::size_t* cursor) const {
    return Sample(rotations, time, cursor, Blend);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<ClipCurve> curves)
    : _name(std::move(name)), _length(length), _loop(loop), _curves(std::move(curves)) {
    for (ClipCurve& curve : _curves)
        if (curve.property == CurveProperty::Rotation && !curve.keys.empty()) curve.rotations = Turns(curve.keys);
}

const ClipCurve* AnimationClip::FindCurve(std::string_view path, CurveProperty property) const {
    for (const ClipCurve& curve : _curves)
        if (curve.property == property && curve.path == path) return &curve;
    return nullptr;
}

}  // namespace Engine
