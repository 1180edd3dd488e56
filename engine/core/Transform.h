#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

enum class Space { Self, World };

/// Position, rotation and scale of a scene object relative to its parent. The world pose is
/// cached: a change marks this transform and everything under it stale, and the next world read
/// recomputes each stale level once from its parent's cache, so a moved parent moves its children
/// at once and a still hierarchy costs nothing to read.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& GetSceneObject() const { return _owner; }

    // Local space (relative to the parent).
    const Vector3& GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& value) {
        _localPosition = value;
        Changed();
    }
    const Quaternion& GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& value) {
        _localScale = value;
        Changed();
    }
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World space.
    Vector3 GetPosition() const {
        if (!_parent) return _localPosition;
        if (_stale & kPositionStale) RefreshPosition();
        return _world.position;
    }
    void SetPosition(const Vector3& value) {
        SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
    }
    Quaternion GetRotation() const { return _parent ? World().rotation : _localRotation; }
    void SetRotation(const Quaternion& value);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// Scale in world space, approximated per axis as the product of the chain's scales.
    Vector3 GetLossyScale() const { return _parent ? World().scale : _localScale; }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// World-space axes of this transform.
    Vector3 Forward() const { return GetRotation() * Math::Forward; }
    Vector3 Up() const { return GetRotation() * Math::Up; }
    Vector3 Right() const { return GetRotation() * Math::Right; }

    /// Moves by `offset`, in this transform's own axes (Self) or the world's.
    void Translate(const Vector3& offset, Space space = Space::Self) {
        if (!_parent)
            _localPosition += space == Space::Self ? _localRotation * offset : offset;
        else if (space == Space::Self && !(_stale & kScaleAboveStale) && _inverseScaleAbove != 0.0f)
            // Under parents of uniform scale their rotation cancels: the local move is the own
            // rotation's, shrunk by the scale above.
            _localPosition += (_localRotation * offset) * _inverseScaleAbove;
        else
            return TranslateUnderParent(offset, space);
        Changed();
    }
    /// Rotates by Euler angles in degrees, about its own axes (Self) or the world's.
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    /// Rotates about `axis` (world space) through `point` by `degrees`, position and rotation.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns so that forward points at `target` (world space), up toward `worldUp`.
    void LookAt(const Vector3& target, const Vector3& worldUp = Math::Up);

    /// Local-to-world matrix.
    Matrix4 LocalToWorld() const { return Matrix(); }
    Vector3 TransformPoint(const Vector3& local) const { return Math::TransformPoint(Matrix(), local); }
    Vector3 InverseTransformPoint(const Vector3& world) const {
        return Math::TransformPoint(WorldToLocal(), world);
    }
    Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }

    // Hierarchy.
    Transform* GetParent() const { return _parent; }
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
    /// Rises with every change of any object's parent: what depends on the hierarchy alone stands
    /// while it stays the same.
    static std::uint64_t HierarchyChangeCount() { return _hierarchyChanges; }
    /// The moment of the last change (a pose or a parent) of any transform of this one's scene,
    /// a number drawn afresh for every change anywhere: while it reads the same, nothing in the
    /// scene has moved and this transform has not changed scenes.
    std::uint64_t GetSceneStamp() const { return *_sceneStamp; }
    /// Bumped by every change to this transform (not its parents); servers use it to skip work.
    uint32_t GetVersion() const { return _version; }
    /// Differs from any earlier answer whenever the world pose may have changed since: a change
    /// of this transform, of any parent above it, or of its parent itself. Servers that follow
    /// world poses compare it to skip the ones that stood still.
    uint32_t GetWorldVersion() const {
        if (_stale & kPoseStale) RefreshPose();
        return _worldVersion;
    }

private:
    friend class SceneObject;

    struct WorldPose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
        // 1 / the product of the uniform scales of the chain down to here; 0 once any of them is
        // not uniform or too small to divide by.
        float inverseUniformScale = 1.0f;
    };

    // Which caches are stale, one bit each. All but the scale above follow this transform's own
    // changes and its parents'; the scale above follows only its parents'. The world position
    // is part of the pose, and may also be refreshed alone (what most readers of it want).
    enum : uint8_t {
        kPoseStale = 1,
        kMatrixStale = 2,
        kInverseStale = 4,
        kScaleAboveStale = 8,
        kPositionStale = 16,
        kOwnCaches = kPoseStale | kPositionStale | kMatrixStale | kInverseStale,
        kAllCaches = kOwnCaches | kScaleAboveStale,
    };

    // 1 / a uniform scale; 0 for one that is not uniform or too small to divide by.
    static float InverseUniformScale(const Vector3& scale);
    // The list that owns `object`: its parent's children or its scene's roots.
    static std::vector<std::unique_ptr<SceneObject>>* OwningList(SceneObject& object);

    void Changed() {
        ++_version;
        *_sceneStamp = ++_lastStamp;
        if ((_stale & kOwnCaches) != kOwnCaches) MarkStale(kOwnCaches);
    }
    /// Marks `caches` of this transform and every cache of its subtree stale. Each cache is
    /// refreshed only after the parent's cache it derives from (the scale above from the parent's
    /// pose), so below a transform whose own caches are all stale every cache is stale already:
    /// the walk stops there.
    void MarkStale(uint8_t caches);
    // World position, rotation and lossy scale (of a transform with a parent).
    const WorldPose& World() const {
        if (_stale & kPoseStale) RefreshPose();
        return _world;
    }
    void RefreshPose() const;
    // The world position alone (of a transform with a parent), as RefreshPose works it out.
    void RefreshPosition() const;
    const Matrix4& Matrix() const {
        if (_stale & kMatrixStale) RefreshMatrix();
        return _localToWorld;
    }
    void RefreshMatrix() const;
    const Matrix4& WorldToLocal() const {
        if (_stale & kInverseStale) RefreshInverse();
        return _worldToLocal;
    }
    void RefreshInverse() const;
    void TranslateUnderParent(Vector3 offset, Space space);
    // The owner's parent link changed (kept in step with SceneObject's): the chain above is new.
    void ParentChanged(Transform* parent) {
        _parent = parent;
        ++_version;
        *_sceneStamp = ++_lastStamp;
        ++_hierarchyChanges;
        if (_stale != kAllCaches) MarkStale(kAllCaches);
    }

    static inline std::uint64_t _hierarchyChanges = 0;
    static inline std::uint64_t _lastStamp = 0;
    // The stamp of the objects in no scene (templates, objects on their way between scenes).
    static inline std::uint64_t _outsideStamp = 0;
    std::uint64_t* _sceneStamp = &_outsideStamp;  // the stamp of the scene the object is in
    Transform* _parent = nullptr;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    // InverseUniformScale(_invertedScale): a pose refresh works it out again only when the local
    // scale's bits are no longer that one's.
    mutable Vector3 _invertedScale{1, 1, 1};
    mutable float _ownInverseScale = 1.0f;
    uint32_t _version = 0;
    mutable uint32_t _worldVersion = 0;
    mutable uint8_t _stale = kAllCaches;
    // The parent pose's inverseUniformScale, kept here so a child's Translate reads no parent.
    mutable float _inverseScaleAbove = 1.0f;
    SceneObject& _owner;
    mutable WorldPose _world;
    mutable Matrix4 _localToWorld{1.0f};
    // Undoes each level's translation, rotation and scale from the root down: far cheaper than
    // inverting the world matrix, and exact for the uniform and axis-aligned scales scenes use.
    mutable Matrix4 _worldToLocal{1.0f};
};

}  // namespace Engine
