#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
// A scale safe to divide by: zero components become tiny, keeping their sign otherwise.
Vector3 NonZero(const Vector3& v) {
    constexpr float kTiny = 1e-12f;
    auto fix = [](float c) { return std::abs(c) < kTiny ? kTiny : c; };
    return {fix(v.x), fix(v.y), fix(v.z)};
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    ++_version;
}
void Transform::SetLocalRotation(const Quaternion& value) {
    _localRotation = glm::normalize(value);
    ++_version;
}
void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    ++_version;
}
Vector3 Transform::GetLocalEulerAngles() const { return Math::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::FromEuler(degrees)); }

Transform* Transform::GetParent() const {
    SceneObject* parent = _owner.GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

Matrix4 Transform::LocalToWorld() const {
    Matrix4 local = Math::TRS(_localPosition, _localRotation, _localScale);
    const Transform* parent = GetParent();
    return parent ? parent->LocalToWorld() * local : local;
}

Vector3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& value) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetRotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& value) {
    const Transform* parent = GetParent();
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * value : value);
}

Vector3 Transform::GetEulerAngles() const { return Math::ToEuler(GetRotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::FromEuler(degrees)); }

Vector3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const { return GetRotation() * Math::Forward; }
Vector3 Transform::Up() const { return GetRotation() * Math::Up; }
Vector3 Transform::Right() const { return GetRotation() * Math::Right; }

void Transform::Translate(const Vector3& offset, Space space) {
    SetPosition(GetPosition() + (space == Space::Self ? GetRotation() * offset : offset));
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

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

// Undoes each level's scale, rotation and translation in turn: far cheaper than inverting the
// whole matrix, and exact for the uniform and axis-aligned scales scenes use.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* parent = GetParent();
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    return (glm::inverse(_localRotation) * (local - _localPosition)) / NonZero(_localScale);
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return GetRotation() * local; }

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
    if (newParent) {
        _owner._parent = newParent;
        _owner._scene = nullptr;
        newParent->_children.push_back(std::move(self));
    } else {
        _owner._parent = nullptr;
        scene->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3(1);
        SetLocalScale(lossy / NonZero(parentScale));
    }
    ++_version;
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
    if (Scene* scene = object.GetScene()) return &scene->_roots;
    return nullptr;
}

}  // namespace Engine
