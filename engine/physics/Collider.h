#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsBody;
class PhysicsWorld;

/// What a PhysicsJoin names: one stay of a collider in a physics world, from joining to leaving.
struct WorldMembership;
using PhysicsJoin = Handle<WorldMembership>;

enum class ColliderShape { Box, Sphere, Capsule };
RH_ENUM_NAMES(ColliderShape, {"Box", 0}, {"Sphere", 1}, {"Capsule", 2})

/// A collision volume on its scene object. It is in the physics world while it is active and
/// enabled. Its body is the PhysicsBody on its own object or, failing that, on the nearest
/// ancestor; a collider with no body is static. Shape sizes are in the object's local space and
/// follow the object's world scale:
///   Box     — `_size` is the full size along local x, y, z;
///   Sphere  — radius `_size.x` (times the largest scale axis);
///   Capsule — radius `_size.x`, total height `_size.y` (caps included) along local y.
class Collider final : public Component {
    RH_COMPONENT(Collider)
public:
    ~Collider() override;

    void VisitFields(FieldVisitor& v) override;

    ColliderShape GetShape() const { return _shape; }
    void SetShape(ColliderShape shape);
    /// Centre of the shape, in the object's local space.
    const Vector3& GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& GetSize() const { return _size; }
    void SetSize(const Vector3& size);
    /// A trigger reports contacts but neither blocks nor is blocked.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    /// Its stay in a physics world (null while it is in none): one that leaves and joins again
    /// gets a new one, and PhysicsWorld::IsValid answers for the old one no more.
    PhysicsJoin GetJoin() const { return _join; }
    /// The body this collider moves with while it is in the world, else nullptr (static).
    PhysicsBody* GetAttachedBody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Refresh();

    ColliderShape _shape = ColliderShape::Box;
    Vector3 _center{0.0f, 0.0f, 0.0f};
    Vector3 _size{1.0f, 1.0f, 1.0f};
    bool _isTrigger = false;

    PhysicsWorld* _world = nullptr;  // the world this collider is in, or none
    PhysicsJoin _join;               // its stay in that world; the index is its entry there
};

}  // namespace Engine
