#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
// A scale safe to divide by: zero components become tiny, keeping their sign otherwise.
constexpr float kTinyScale = 1e-12f;
Vector3 NonZero(const Vector3& v) {
    auto fix = [](float c) { return std::abs(c) < kTinyScale ? kTinyScale : c; };
    return {fix(v.x), fix(v.y), fix(v.z)};
}
}  // namespace

void Transform::SetLocalRotation(const Quaternion& value) {
    _localRotation = glm::normalize(value);
    Changed();
}
Vector3 Transform::GetLocalEulerAngles() const { return Math::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::FromEuler(degrees)); }

void Transform::MarkStale(uint8_t caches) {
    if (!(_stale & kPoseStale)) ++_worldVersion;
    _stale |= caches;
    for (const auto& child : _owner.GetChildren()) {
        Transform& t = child->_transform;
        if (t._stale != kAllCaches) t.MarkStale(kAllCaches);
    }
}

float Transform::InverseUniformScale(const Vector3& s) {
    return s.x == s.y && s.y == s.z && std::abs(s.x) >= kTinyScale ? 1.0f / s.x : 0.0f;
}

void Transform::RefreshPose() const {
    if (std::memcmp(&_localScale, &_invertedScale, sizeof(Vector3)) != 0) {
        _ownInverseScale = InverseUniformScale(_localScale);
        _invertedScale = _localScale;
    }
    if (const Transform* parent = _parent) {
        _world.position = Math::TransformPoint(parent->Matrix(), _localPosition);
        const WorldPose& above = parent->World();
        _world.rotation = above.rotation * _localRotation;
        _world.scale = above.scale * _localScale;
        _inverseScaleAbove = above.inverseUniformScale;
    } else {
        _world.position = _localPosition;
        _world.rotation = _localRotation;
        _world.scale = _localScale;
        _inverseScaleAbove = 1.0f;
    }
    _world.inverseUniformScale = _inverseScaleAbove * _ownInverseScale;
    _stale &= ~(kPoseStale | kPositionStale | kScaleAboveStale);
}

void Transform::RefreshPosition() const {
    _world.position = Math::TransformPoint(_parent->Matrix(), _localPosition);
    _stale &= ~kPositionStale;
}

void Transform::RefreshMatrix() const {
    const Matrix4 local = Math::TRS(_localPosition, _localRotation, _localScale);
    _localToWorld = _parent ? _parent->Matrix() * local : local;
    _stale &= ~kMatrixStale;
}

void Transform::RefreshInverse() const {
    // Scale, rotation and translation undone in turn: x ↦ (R⁻¹ (x − p)) / s.
    const Vector3 scale = NonZero(_localScale);
    const glm::mat3 undo = glm::mat3_cast(glm::inverse(_localRotation));
    Matrix4 local(1.0f);
    for (int column = 0; column < 3; ++column) local[column] = Vector4(undo[column] / scale, 0.0f);
    local[3] = Vector4(-(undo * _localPosition) / scale, 1.0f);
    _worldToLocal = _parent ? local * _parent->WorldToLocal() : local;
    _stale &= ~kInverseStale;
}

void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(_parent ? glm::inverse(_parent->GetRotation()) * value : value);
}

Vector3 Transform::GetEulerAngles() const { return Math::ToEuler(GetRotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::FromEuler(degrees)); }

// SetPosition then SetRotation, as one change: the parent's caches that both read are not
// touched by this transform's change.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(position);
        _localRotation = glm::normalize(glm::inverse(_parent->GetRotation()) * rotation);
    } else {
        _localPosition = position;
        _localRotation = glm::normalize(rotation);
    }
    Changed();
}

// The world offset carried into the parent's space by the linear part of its inverse: the same
// as setting the moved world position, without the round trip through world space.
// Passed by value: the caller's offset arrives in registers rather than through memory.
void Transform::TranslateUnderParent(Vector3 offset, Space space) {
    // Only the world rotation is needed: a stale pose is not refreshed for it. The parent's pose
    // is read anyway, so the scale above is refreshed too, for the next Translate's fast path.
    const WorldPose& above = _parent->World();
    _inverseScaleAbove = above.inverseUniformScale;
    _stale &= ~kScaleAboveStale;
    if (space == Space::Self && _inverseScaleAbove != 0.0f) return Translate(offset, space);
    const Quaternion rotation = (_stale & kPoseStale) ? above.rotation * _localRotation : _world.rotation;
    const Vector3 world = space == Space::Self ? rotation * offset : offset;
    const Matrix4& toParent = _parent->WorldToLocal();
    SetLocalPosition(_localPosition + Vector3(toParent[0]) * world.x + Vector3(toParent[1]) * world.y +
                     Vector3(toParent[2]) * world.z);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion delta = Math::FromEuler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * GetRotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion delta = Math::AngleAxis(degrees, axis);
    SetPosition(point + delta * (GetPosition() - point));
    SetRotation(delta * GetRotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - GetPosition();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* newParent = parent ? &parent->GetSceneObject() : nullptr;
    if (newParent == _owner.GetParent()) return;
    for (SceneObject* p = newParent; p; p = p->GetParent())
        if (p == &_owner) return;  // a parent under its own child would orphan both

    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 lossy = GetLossyScale();
    // A root keeps the scene its object is in; an object in no scene (a template's) has no root
    // to go to. An object that no parent or scene owns belongs to whoever made it: it cannot move.
    Scene* scene = _owner.GetScene();
    auto* from = OwningList(_owner);
    if (!from || (!newParent && !scene)) return;
    auto it = std::find_if(from->begin(), from->end(), [&](auto& o) { return o.get() == &_owner; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from->erase(it);
    if (newParent)
        newParent->AdoptChild(std::move(self));
    else
        scene->AdoptRoot(std::move(self));
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3(1);
        SetLocalScale(lossy / NonZero(parentScale));
    }
    if (_owner._live && Runtime::HasCurrent()) Runtime::Current().RefreshActivation(_owner);
}

int Transform::GetChildCount() const { return static_cast<int>(_owner.GetChildren().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = _owner.GetChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[index]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    auto* list = OwningList(_owner);
    if (!list) return 0;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& o) { return o.get() == &_owner; });
    return static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = OwningList(_owner);
    if (!list) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from < to)
        std::rotate(list->begin() + from, list->begin() + from + 1, list->begin() + to + 1);
    else if (to < from)
        std::rotate(list->begin() + to, list->begin() + from, list->begin() + from + 1);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : _owner.GetChildren())
        if (child->GetName() == name) return &child->GetTransform();
    return nullptr;
}

std::vector<std::unique_ptr<SceneObject>>* Transform::OwningList(SceneObject& object) {
    if (SceneObject* parent = object._parent) return &parent->_children;
    if (Scene* scene = object.GetScene()) return &scene->Roots();
    return nullptr;
}

}  // namespace Engine
