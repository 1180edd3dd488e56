#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

enum class Space { Self, World };

/// Position, rotation and scale of a scene object relative to its parent. World values are
/// derived from the parent chain on every read, so a moved parent moves its children at once.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& GetSceneObject() const { return _owner; }

    // Local space (relative to the parent).
    const Vector3& GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& value);
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World space.
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& value);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// Scale in world space, approximated per axis as the product of the chain's scales.
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// World-space axes of this transform.
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    /// Moves by `offset`, in this transform's own axes (Self) or the world's.
    void Translate(const Vector3& offset, Space space = Space::Self);
    /// Rotates by Euler angles in degrees, about its own axes (Self) or the world's.
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    /// Rotates about `axis` (world space) through `point` by `degrees`, position and rotation.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns so that forward points at `target` (world space), up toward `worldUp`.
    void LookAt(const Vector3& target, const Vector3& worldUp = Math::Up);

    /// Local-to-world matrix.
    Matrix4 LocalToWorld() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

    // Hierarchy.
    Transform* GetParent() const;
    /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// The first direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;
    /// Bumped by every change to this transform (not its parents); servers use it to skip work.
    uint32_t GetVersion() const { return _version; }

private:
    // The list that owns `object`: its parent's children or its scene's roots.
    static std::vector<std::unique_ptr<SceneObject>>* OwningList(SceneObject& object);

    SceneObject& _owner;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    uint32_t _version = 0;
};

}  // namespace Engine
