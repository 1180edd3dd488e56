// The physics server on Bullet. This is the only file that includes Bullet.
//
// Bullet allocates as bodies join and leave the world (broadphase proxies and tree nodes): its
// memory comes from the recycling heap, so steady play, where pooled bodies come and go, reuses
// the blocks of earlier ones. The slots grow by doubling, and a new slot's body visits the Bullet
// world once as it is made: the blocks for that many bodies are then in the heap, and a wave
// larger than any before takes nothing from the system heap until the slots are full again.
//
// Every collider in the world is one btRigidBody in a slot of its own: static (no body), kinematic
// (follows its transform) or dynamic (simulated, writes its pose back). Triggers carry
// CF_NO_CONTACT_RESPONSE, so Bullet still builds their contact manifolds but never pushes them.
// A broadphase filter keeps only pairs that can matter (a dynamic body is involved, or a trigger
// meets something with a body), on layers that touch, and never two colliders of one body.
// Whatever that filter reads is fixed while a collider is in the Bullet world: when any of it
// changes (layer, trigger flag, shape, body) the collider is taken out and put back, so Bullet
// re-pairs it under the new rules.
//
// After each step the manifolds that penetrate and involve a trigger are the step's overlaps.
// They are keyed by the two colliders' join orders and sorted, and the keys missing from the
// previous step's sorted list are the contacts that began: they are reported in key order, which
// does not depend on Bullet's internal order.
#include "engine/physics/PhysicsWorld.h"

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <mutex>
#include <new>

#include "engine/core/RecyclingHeap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereSweep.h"

namespace Engine {

namespace {

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Bullet needs some volume; shapes never shrink below this half-size.
constexpr float kMinimumExtent = 1e-4f;
// How far ahead the broadphase stretches a moving body's node, as a share of its half-size.
constexpr float kBroadphaseLead = 0.5f;
// The slot table's first size; it doubles from there.
constexpr std::size_t kFirstSlots = 64;
// Longer rays lose float precision in the hit point; an infinite ray is cut to this.
constexpr float kMaximumRayDistance = 1e5f;

enum class Motion { Static, Kinematic, Dynamic };

void* BulletAllocate(size_t size) { return RecyclingHeap::Allocate(size); }
void BulletRelease(void* block) { RecyclingHeap::Release(block); }

// Gives Bullet the recycling heap, once and before its first allocation; Bullet aligns within
// the blocks itself.
struct BulletHeap {
    BulletHeap() {
        static std::once_flag once;
        std::call_once(once, [] { btAlignedAllocSetCustom(&BulletAllocate, &BulletRelease); });
    }
};

bool InMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < PhysicsSettings::kLayerCount && ((mask >> layer) & 1u) != 0;
}

// What a collider should be in the world, derived from its components.
struct Role {
    Ref<PhysicsBody> body;
    Motion motion = Motion::Static;
    bool trigger = false;
    ColliderShape shape = ColliderShape::Box;
    int layer = 0;
};

// A collider in the world: its Bullet body, the three shapes it may use, and what was given to
// Bullet last.
struct Slot {
    Slot() : body(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &box)) {
        partners.reserve(16);  // more than a body meets at once in play: the list never grows
        body.setUserPointer(this);
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);  // each body sets its own
    }

    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    btCapsuleShape capsule{0.5f, 1.0f};
    btRigidBody body;

    Collider* collider = nullptr;  // null while the slot is free
    Role role;
    PhysicsJoin join;     // this stay of the collider in the world
    uint32_t serial = 0;  // join order: pair keys and stable orders use it
    std::vector<btBroadphaseProxy*> partners;  // the proxies it has a broadphase pair with

    bool posed = false;  // whether the pose below has been given to Bullet
    // Whether Bullet has seen this collider's pose or shape change since the last step's contact
    // search; a simulated body moves in every step.
    bool moved = true;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    Vector3 extents{0.0f};          // box half-size, or (radius, cylinder height, radius)
    uint32_t transformVersion = 0;  // dynamic: the transform's version after our last write
    uint32_t worldVersion = 0;      // static and kinematic: the transform's world version when posed
};

Slot* SlotOf(const btCollisionObject* object) { return static_cast<Slot*>(object->getUserPointer()); }
Slot* SlotOf(const btBroadphaseProxy* proxy) {
    return SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool SameRole(const Role& a, const Role& b) {
    return a.body.Raw() == b.body.Raw() && a.motion == b.motion && a.trigger == b.trigger &&
           a.shape == b.shape && a.layer == b.layer;
}

// The pairs Bullet should track: a dynamic body is involved (it may collide), or a trigger meets
// something with a body (a contact may be reported); on layers that touch; never two colliders of
// one body.
bool NeedsPair(const Slot& a, const Slot& b, const PhysicsSettings& settings) {
    const PhysicsBody* bodyA = a.role.body.Raw();
    if (bodyA && bodyA == b.role.body.Raw()) return false;
    const bool dynamic = a.role.motion == Motion::Dynamic || b.role.motion == Motion::Dynamic;
    const bool reportable = (a.role.trigger || b.role.trigger) &&
                            (a.role.motion != Motion::Static || b.role.motion != Motion::Static);
    return (dynamic || reportable) && settings.LayersTouch(a.role.layer, b.role.layer);
}

// Bullet's pair cache, knowing each proxy's pairs: when a body leaves the world, its pairs are
// found from its own partners instead of a walk over every pair of the world, so a bullet given
// back to its pool costs the same however many bodies there are. The pairs removed are the same.
class PartnerPairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        const int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
        if (getNumOverlappingPairs() > before) {
            SlotOf(a)->partners.push_back(b);
            SlotOf(b)->partners.push_back(a);
        }
        return pair;
    }
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override {
        const int before = getNumOverlappingPairs();
        void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
        if (getNumOverlappingPairs() < before) {
            Forget(*SlotOf(a), b);
            Forget(*SlotOf(b), a);
        }
        return info;
    }
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        for (btBroadphaseProxy* partner : SlotOf(proxy)->partners)
            if (btBroadphasePair* pair = findPair(proxy, partner)) cleanOverlappingPair(*pair, dispatcher);
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        std::vector<btBroadphaseProxy*>& partners = SlotOf(proxy)->partners;
        while (!partners.empty()) {
            btBroadphaseProxy* partner = partners.back();
            removeOverlappingPair(proxy, partner, dispatcher);
            if (!partners.empty() && partners.back() == partner) partners.pop_back();  // no such pair
        }
    }

private:
    static void Forget(Slot& slot, const btBroadphaseProxy* partner) {
        auto& partners = slot.partners;
        for (std::size_t i = 0; i < partners.size(); ++i)
            if (partners[i] == partner) {
                partners[i] = partners.back();
                partners.pop_back();
                return;
            }
    }
};

// Each step Bullet works out the velocity of every kinematic body from its last two poses, for the
// bodies it pushes. A kinematic trigger pushes nothing, and nothing else reads its velocity: it is
// left out.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject() &&
                body->hasContactResponse())
                body->saveKinematicState(timeStep);
        }
    }

    // Bullet re-reads the bounds of every body that is awake, kinematic ones included; a collider
    // that has not moved since the last step keeps the bounds it has.
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->isActive() && SlotOf(object)->moved) updateSingleAabb(object);
        }
    }
};

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsSettings& settings) : _settings(settings) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const Slot* slotA = SlotOf(a);
        const Slot* slotB = SlotOf(b);
        return slotA && slotB && NeedsPair(*slotA, *slotB, _settings);
    }

private:
    const PhysicsSettings& _settings;
};

// Bullet refreshes the contacts of every pair in every step. A pair of which neither collider has
// moved since the last step (no simulated body, no new pose, no new size) would find the contacts
// it already holds: it is left as it is. A new pair has no algorithm yet and is always searched.
void SearchMovedPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (pair.m_algorithm && !SlotOf(pair.m_pProxy0)->moved && !SlotOf(pair.m_pProxy1)->moved) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool Penetrates(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
    return false;
}

// A query sees a collider when its layer (as it is now) is in the mask, and triggers only if asked.
bool QuerySees(const Slot* slot, uint32_t layerMask, bool hitTriggers) {
    return slot && slot->collider && (hitTriggers || !slot->role.trigger) &&
           InMask(slot->collider->GetSceneObject().GetLayer(), layerMask);
}

class RayQuery final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask), _hitTriggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QuerySees(SlotOf(proxy), _layerMask, _hitTriggers);
    }

private:
    uint32_t _layerMask;
    bool _hitTriggers;
};

// Where a ray (from `from` to `to`) first enters a box, by the slab test in the box's own frame:
// exact, and far cheaper than Bullet's general convex cast, which a box as wide as the ground
// makes iterate long. A ray that starts inside the box does not hit it, as with any shape.
void RayMeetsBox(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                 btCollisionWorld::RayResultCallback& query) {
    const btTransform& pose = object.getWorldTransform();
    const btVector3 half = static_cast<const btBoxShape*>(object.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 origin = pose.invXform(from);
    const btVector3 along = (to - from) * pose.getBasis();  // into the box's frame
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0.0f) {
            if (std::abs(origin[axis]) > half[axis]) return;
            continue;
        }
        btScalar near = (-half[axis] - origin[axis]) / along[axis];
        btScalar far = (half[axis] - origin[axis]) / along[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            face = axis;
        }
        exit = std::min(exit, far);
    }
    if (face < 0 || enter < 0.0f || enter > exit || !(enter < query.m_closestHitFraction)) return;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    normal[face] = along[face] > 0.0f ? -1.0f : 1.0f;
    btCollisionWorld::LocalRayResult result(&object, nullptr, pose.getBasis() * normal, enter);
    query.addSingleResult(result, true);
}

// A ray's walk of the broadphase, as Bullet's own ray test walks it (the same proxies in the same
// order), meeting boxes by the slab test and every other shape by Bullet's cast.
class RayWalk final : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, RayQuery& query) : _from(from), _to(to), _query(query) {
        _fromPose.setIdentity();
        _fromPose.setOrigin(from);
        _toPose.setIdentity();
        _toPose.setOrigin(to);
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (_query.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!_query.needsCollision(object->getBroadphaseHandle())) return true;
        if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
            RayMeetsBox(_from, _to, *object, _query);
        else
            btCollisionWorld::rayTestSingle(_fromPose, _toPose, object, object->getCollisionShape(),
                                            object->getWorldTransform(), _query);
        return true;
    }

private:
    btVector3 _from, _to;
    btTransform _fromPose, _toPose;
    RayQuery& _query;
};

// What a sphere sweep may meet: the colliders on the layers of its mask, with the bounds Bullet
// gives them now, sorted along x. The broadphase's own sweep walks every body of the world; this
// set holds only what the mask lets a sweep meet, and is rebuilt when one of those changes (a
// join, a leave, a pose, a step, a layer).
struct SweepTargets {
    // Colliders wider than this along x are always tested rather than looked up by x.
    static constexpr float kWide = 16.0f;
    // Bounds are widened by this, so that rounding never drops a shape the exact test would touch.
    static constexpr float kSlack = 1e-3f;

    struct Target {
        btVector3 min, max;
        Slot* slot;
    };

    bool valid = false;
    uint32_t mask = 0;
    uint64_t stamp = 0;
    uint64_t seen = 0;  // the world's change count and the layer change count when last looked at
    std::vector<Target> narrow;  // sorted by min.x()
    std::vector<Target> wide;
    float reach = 0.0f;  // the widest of `narrow` along x
};

// Where a moving sphere first touches a collider's shape as Bullet holds it now.
bool SweepMeets(const MovingSphere& sphere, const Slot& slot, SweepContact& contact) {
    const btTransform& pose = slot.body.getWorldTransform();
    const Vector3 centre = FromBullet(pose.getOrigin());
    switch (slot.role.shape) {
        case ColliderShape::Sphere:
            return SphereSweep::AgainstSphere(sphere, centre, slot.extents.x, contact);
        case ColliderShape::Capsule: {
            const Vector3 half = FromBullet(pose.getBasis().getColumn(1)) * (0.5f * slot.extents.y);
            return SphereSweep::AgainstCapsule(sphere, centre - half, centre + half, slot.extents.x, contact);
        }
        case ColliderShape::Box:
            break;
    }
    return SphereSweep::AgainstBox(sphere, centre, FromBullet(pose.getRotation()), slot.extents, contact);
}

class SphereQuery final : public btCollisionWorld::ContactResultCallback {
public:
    SphereQuery(uint32_t layerMask, bool hitTriggers, std::vector<const Slot*>& found)
        : _layerMask(layerMask), _hitTriggers(hitTriggers), _found(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QuerySees(SlotOf(proxy), _layerMask, _hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= 0.0f) return 0.0f;  // near, not overlapping
        const Slot* slot = SlotOf(a->getCollisionObject());
        if (!slot) slot = SlotOf(b->getCollisionObject());  // the probe itself has no slot
        // An object's contact points come together: keep it once.
        if (_found.empty() || _found.back() != slot) _found.push_back(slot);
        return 0.0f;
    }

private:
    uint32_t _layerMask;
    bool _hitTriggers;
    std::vector<const Slot*>& _found;
};

// A body's colliders: the PhysicsBody on the collider's own object, else on the nearest ancestor.
// A body switched off (or `leaving`) does not count.
PhysicsBody* FindBody(const Collider& collider, const PhysicsBody* leaving) {
    for (const SceneObject* object = &collider.GetSceneObject(); object; object = object->GetParent())
        for (const auto& component : object->GetAllComponents())
            if (auto* body = dynamic_cast<PhysicsBody*>(component.get());
                body && body != leaving && body->IsEnabled())
                return body;
    return nullptr;
}

Role RoleOf(const Collider& collider, const PhysicsBody* leaving) {
    Role role;
    PhysicsBody* body = FindBody(collider, leaving);
    role.body = body;
    if (body) {
        const SceneObject& object = collider.GetSceneObject();
        // One collider carries a dynamic body: the first on the body's own object.
        const bool carries =
            &body->GetSceneObject() == &object && object.GetComponent<Collider>() == &collider;
        role.motion = carries && !body->IsKinematic() ? Motion::Dynamic : Motion::Kinematic;
    }
    role.trigger = collider.IsTrigger();
    role.shape = collider.GetShape();
    role.layer = collider.GetSceneObject().GetLayer();
    return role;
}

// Shape dimensions for a collider at a world scale: box half-size, or (radius, cylinder height,
// radius) for spheres and capsules.
Vector3 ExtentsOf(const Collider& collider, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    const Vector3 size = glm::abs(collider.GetSize());
    switch (collider.GetShape()) {
        case ColliderShape::Sphere: {
            const float radius = std::max(size.x * std::max({s.x, s.y, s.z}), kMinimumExtent);
            return Vector3(radius);
        }
        case ColliderShape::Capsule: {
            const float radius = std::max(size.x * std::max(s.x, s.z), kMinimumExtent);
            const float cylinder = std::max(size.y * s.y - 2.0f * radius, 0.0f);
            return Vector3(radius, cylinder, radius);
        }
        case ColliderShape::Box:
            break;
    }
    return glm::max(size * s * 0.5f, Vector3(kMinimumExtent));
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl(PhysicsWorld& owner, const PhysicsSettings& settings)
        : owner(owner), settings(settings), filter(settings) {
        world.setGravity(ToBullet(settings.gravity));
        // Moved static colliders are updated one by one; sleeping ones need no update at all.
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Pairs are found once per step for all moved bodies together, rather than one query per
        // moved body: cheaper when most bodies move every frame, as walkers and trains do.
        broadphase.m_deferedcollide = true;
        // A moving body's tree node is stretched ahead of it, along its way, by this share of its
        // half-size: walkers and trains leave their nodes every few steps rather than every step,
        // for a few more candidate pairs. Which pairs touch is the narrow phase's to say, so the
        // contacts are the same.
        broadphase.m_prediction = kBroadphaseLead;
        probe.setCollisionShape(&probeShape);
        dispatcher.setNearCallback(&SearchMovedPairs);
    }

    ~Impl() {
        for (auto& slot : slots) {
            if (!slot->collider) continue;
            world.removeRigidBody(&slot->body);
            slot->collider->_world = nullptr;
            slot->collider->_join = {};
        }
    }

    Slot& SlotFor(const Collider& collider) const { return *slots[collider._join.index]; }

    bool InWorld(const Collider* collider, PhysicsJoin join) const {
        return collider && collider->_world == &owner && collider->_join == join;
    }

    // ---- membership ------------------------------------------------------------------------

    void Add(Collider& collider) {
        const PhysicsJoin join = joins.Acquire();
        if (join.index >= slots.size()) Grow(join.index + 1);  // 0 stays free
        Slot& slot = *slots[join.index];
        slot.collider = &collider;
        slot.join = join;
        slot.serial = ++nextSerial;
        collider._world = &owner;
        collider._join = join;
        Insert(slot, RoleOf(collider, nullptr), nullptr);
    }

    // At least `count` slots, doubling the table, each new body in and out of the Bullet world.
    void Grow(std::size_t count) {
        const std::size_t first = slots.size();
        std::size_t size = std::max<std::size_t>(first * 2, kFirstSlots);
        while (size < count) size *= 2;
        slots.reserve(size);
        while (slots.size() < size) slots.push_back(std::make_unique<Slot>());
        for (std::size_t i = first; i < size; ++i) world.addRigidBody(&slots[i]->body);
        for (std::size_t i = first; i < size; ++i) world.removeRigidBody(&slots[i]->body);
    }

    void Remove(Collider& collider) {
        Slot& slot = SlotFor(collider);
        Extract(slot);
        joins.Release(collider._join);
        slot.collider = nullptr;
        slot.join = {};
        slot.role = Role{};
        collider._world = nullptr;
        collider._join = {};
    }

    // Takes the slot out of the Bullet world; a simulated body keeps its velocity for later.
    void Extract(Slot& slot) {
        if (slot.role.motion == Motion::Dynamic)
            if (PhysicsBody* body = slot.role.body.Get())
                body->_velocity = FromBullet(slot.body.getLinearVelocity());
        world.removeRigidBody(&slot.body);
        Changed(slot);
    }

    // Puts the slot into the Bullet world in `role`. `spin` carries the angular velocity of a
    // body that stays simulated across a rebuild.
    void Insert(Slot& slot, const Role& role, const btVector3* spin) {
        slot.role = role;
        slot.posed = false;
        slot.moved = true;
        Pose(slot, true);

        btRigidBody& body = slot.body;
        body.setCollisionShape(ShapeOf(slot));
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (role.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (role.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        switch (role.motion) {
            case Motion::Static:
                body.setMassProps(0.0f, btVector3(0, 0, 0));
                body.forceActivationState(ISLAND_SLEEPING);
                break;
            case Motion::Kinematic:
                body.setMassProps(0.0f, btVector3(0, 0, 0));
                body.forceActivationState(DISABLE_DEACTIVATION);
                break;
            case Motion::Dynamic:
                body.forceActivationState(ACTIVE_TAG);
                body.setDeactivationTime(0.0f);
                body.setLinearVelocity(ToBullet(role.body.Get()->_velocity));
                if (spin) body.setAngularVelocity(*spin);
                break;
        }
        body.clearForces();
        ApplyBody(slot);  // before joining: Bullet sorts bodies by their mass as they join
        world.addRigidBody(&body);
    }

    // Re-derives the collider's role; takes it out and back in when anything the pair filter
    // reads has changed, else only re-reads its body's mass and gravity.
    void Update(Slot& slot, const PhysicsBody* leaving) {
        const Role role = RoleOf(*slot.collider, leaving);
        if (SameRole(role, slot.role)) {
            ApplyBody(slot);
            return;
        }
        const bool staysSimulated = slot.role.motion == Motion::Dynamic && role.motion == Motion::Dynamic &&
                                    role.body.Raw() == slot.role.body.Raw();
        const btVector3 spin = slot.body.getAngularVelocity();
        Extract(slot);
        Insert(slot, role, staysSimulated ? &spin : nullptr);
    }

    // Mass, inertia and gravity of a dynamic body (the others have none).
    void ApplyBody(Slot& slot) {
        if (slot.role.motion != Motion::Dynamic) return;
        const PhysicsBody* body = slot.role.body.Get();
        const float mass = body->SimulatedMass();
        btVector3 inertia;
        slot.body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        slot.body.setMassProps(mass, inertia);
        slot.body.updateInertiaTensor();
        slot.body.setGravity(body->UsesGravity() ? ToBullet(settings.gravity) : btVector3(0, 0, 0));
        slot.body.activate(true);
    }

    btConvexShape* ShapeOf(Slot& slot) {
        switch (slot.role.shape) {
            case ColliderShape::Sphere:
                return &slot.sphere;
            case ColliderShape::Capsule:
                return &slot.capsule;
            case ColliderShape::Box:
                break;
        }
        return &slot.box;
    }

    // Resizes the slot's current shape in place (the Bullet body keeps pointing at it, and no
    // allocation happens). True when the size changed.
    bool Resize(Slot& slot, const Vector3& scale) {
        const Vector3 extents = ExtentsOf(*slot.collider, scale);
        if (slot.posed && extents == slot.extents) return false;
        slot.extents = extents;
        switch (slot.role.shape) {
            case ColliderShape::Sphere:
                slot.sphere.setUnscaledRadius(extents.x);
                break;
            case ColliderShape::Capsule:
                slot.capsule.~btCapsuleShape();
                new (&slot.capsule) btCapsuleShape(extents.x, extents.y);
                break;
            case ColliderShape::Box:
                slot.box.~btBoxShape();
                new (&slot.box) btBoxShape(ToBullet(extents));
                break;
        }
        return true;
    }

    // Gives Bullet the collider's pose from its transform. Static and kinematic colliders follow
    // every change of their world pose (their own or a parent's); a dynamic body only when
    // someone else moved its transform (or `force`). True when the pose or size changed.
    bool Pose(Slot& slot, bool force) {
        const Collider& collider = *slot.collider;
        const Transform& transform = collider.GetTransform();
        if (!force) {
            if (slot.role.motion == Motion::Dynamic) {
                if (transform.GetVersion() == slot.transformVersion) return false;
            } else if (slot.posed && transform.GetWorldVersion() == slot.worldVersion) {
                return false;
            }
        }
        ++poseReads;
        const Vector3 position = transform.GetPosition();
        const Quaternion rotation = transform.GetRotation();
        const Vector3 scale = transform.GetLossyScale();
        if (!force && slot.posed && position == slot.position && rotation == slot.rotation &&
            scale == slot.scale) {
            slot.worldVersion = transform.GetWorldVersion();
            return false;
        }

        Changed(slot);
        slot.moved = true;
        const bool first = !slot.posed;
        if (Resize(slot, scale) && !first) ApplyBody(slot);
        slot.position = position;
        slot.rotation = rotation;
        slot.scale = scale;
        slot.transformVersion = transform.GetVersion();
        slot.worldVersion = transform.GetWorldVersion();
        slot.posed = true;

        const btTransform pose(ToBullet(rotation),
                               ToBullet(position + rotation * (collider.GetCenter() * scale)));
        slot.body.setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its
        // velocity from the two, so it pushes dynamic bodies as it should.
        if (slot.role.motion != Motion::Kinematic || first) slot.body.setInterpolationWorldTransform(pose);
        if (slot.role.motion == Motion::Dynamic) slot.body.activate(true);
        return true;
    }

    void Refresh(Collider& collider) {
        Slot& slot = SlotFor(collider);
        Update(slot, nullptr);
        if (Pose(slot, true)) world.updateSingleAabb(&slot.body);
    }

    void BodyChanged(PhysicsBody& body, const PhysicsBody* leaving) {
        VisitColliders(body.GetSceneObject(), leaving);
    }

    void VisitColliders(SceneObject& object, const PhysicsBody* leaving) {
        // Objects on their way out of the hierarchy take their colliders out themselves.
        if (!object.IsActiveInHierarchy()) return;
        for (const auto& component : object.GetAllComponents())
            if (auto* collider = dynamic_cast<Collider*>(component.get());
                collider && collider->_world == &owner)
                Update(SlotFor(*collider), leaving);
        for (const auto& child : object.GetChildren()) VisitColliders(*child, leaving);
    }

    // The slot simulating `body`, if any.
    Slot* Simulating(const PhysicsBody& body) const {
        const Collider* collider = body.GetSceneObject().GetComponent<Collider>();
        if (!collider || collider->_world != &owner) return nullptr;
        Slot& slot = SlotFor(*collider);
        return slot.role.motion == Motion::Dynamic && slot.role.body.Raw() == &body ? &slot : nullptr;
    }

    // ---- stepping ----------------------------------------------------------------------------

    void Advance(float deltaTime) {
        const float step = settings.fixedTimeStep;
        if (!(step > 0.0f)) return;
        accumulator += deltaTime;
        int steps = 0;
        // A little slack so that frames of exactly one step are not lost to rounding.
        const float due = step * (1.0f - 1e-4f);
        while (accumulator >= due && steps < settings.maxStepsPerFrame) {
            accumulator -= step;
            ++steps;
        }
        if (accumulator >= due) accumulator = std::fmod(accumulator, step);
        if (steps == 0) {
            // Nothing steps, but queries should see where things are now. While time stands
            // still that waits for the first query to ask (or the next step).
            if (deltaTime == 0.0f)
                posesPending = true;
            else
                Sync(false);
            return;
        }
        posesPending = false;
        for (int i = 0; i < steps; ++i) {
            Sync(true);
            world.stepSimulation(step, 0, step);
            ++changes;
            ++stepsTaken;
            WriteBack();
            Collect();
            Dispatch();
        }
    }

    void Sync(bool stepping) {
        for (auto& owned : slots) {
            Slot& slot = *owned;
            if (!slot.collider) continue;
            if (slot.collider->GetSceneObject().GetLayer() != slot.role.layer) {
                Update(slot, nullptr);  // re-pairs under the new layer; posed afresh
                continue;
            }
            // The step itself updates the bounds of bodies that are awake.
            if (Pose(slot, false) && (!stepping || slot.role.motion == Motion::Static))
                world.updateSingleAabb(&slot.body);
        }
    }

    void WriteBack() {
        for (auto& owned : slots) {
            Slot& slot = *owned;
            slot.moved = slot.role.motion == Motion::Dynamic;
            if (!slot.collider || slot.role.motion != Motion::Dynamic || !slot.body.isActive()) continue;
            const btTransform& pose = slot.body.getWorldTransform();
            const Quaternion rotation = FromBullet(pose.getRotation());
            const Vector3 position =
                FromBullet(pose.getOrigin()) - rotation * (slot.collider->GetCenter() * slot.scale);
            Transform& transform = slot.collider->GetTransform();
            transform.SetPositionAndRotation(position, rotation);
            slot.position = position;
            slot.rotation = rotation;
            slot.transformVersion = transform.GetVersion();
        }
    }

    void Collect() {
        overlaps.clear();
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const Slot* a = SlotOf(manifold.getBody0());
            const Slot* b = SlotOf(manifold.getBody1());
            // The pair filter has already required a body and touching layers of any pair that
            // has a trigger in it.
            if (!a->role.trigger && !b->role.trigger) continue;
            if (!Penetrates(manifold)) continue;
            if (b->serial < a->serial) std::swap(a, b);
            overlaps.push_back({(uint64_t{a->serial} << 32) | b->serial, a, b});
        }
        std::sort(overlaps.begin(), overlaps.end(),
                  [](const Overlap& x, const Overlap& y) { return x.key < y.key; });

        began.clear();
        std::size_t old = 0;
        for (const Overlap& overlap : overlaps) {
            while (old < previous.size() && previous[old] < overlap.key) ++old;
            if (old < previous.size() && previous[old] == overlap.key) continue;
            began.push_back({overlap.first->collider, overlap.first->join, overlap.second->collider,
                             overlap.second->join});
        }
        previous.clear();
        for (const Overlap& overlap : overlaps) previous.push_back(overlap.key);
    }

    // Handlers may move, deactivate, destroy or re-pool objects: each call re-checks that both
    // colliders still live and are still the same members of the world.
    void Dispatch() {
        for (std::size_t i = 0; i < began.size(); ++i) {
            const Contact contact = began[i];
            Notify(contact.first, contact.firstJoin, contact.second, contact.secondJoin);
            Notify(contact.second, contact.secondJoin, contact.first, contact.firstJoin);
        }
    }

    void Notify(const Ref<Collider>& receiver, PhysicsJoin receiverJoin, const Ref<Collider>& other,
                PhysicsJoin otherJoin) {
        for (std::size_t i = 0;; ++i) {
            Collider* self = receiver.Get();
            Collider* with = other.Get();
            if (!InWorld(self, receiverJoin) || !InWorld(with, otherJoin)) return;
            const auto& components = self->GetSceneObject().GetAllComponents();
            if (i >= components.size()) return;
            Component& component = *components[i];
            if (component.IsActiveAndEnabled()) component.OnTriggerEnter(*with);
        }
    }

    // ---- queries -----------------------------------------------------------------------------

    // Gives Bullet the poses a frame without a step left pending, before anything reads them.
    void SettlePoses() {
        if (!posesPending) return;
        posesPending = false;
        Sync(false);
    }

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RaycastHit& hit) {
        SettlePoses();
        hit = RaycastHit{};
        const float length = glm::length(direction);
        if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
        const float distance = std::min(maxDistance, kMaximumRayDistance);
        const btVector3 from = ToBullet(origin);
        const btVector3 to = ToBullet(origin + direction / length * distance);
        RayQuery query(from, to, layerMask, hitTriggers);
        RayWalk walk(from, to, query);
        broadphase.rayTest(from, to, walk);
        if (!query.hasHit()) return false;
        hit.collider = SlotOf(query.m_collisionObject)->collider;
        hit.point = FromBullet(query.m_hitPointWorld);
        hit.normal = glm::normalize(FromBullet(query.m_hitNormalWorld));
        hit.distance = query.m_closestHitFraction * distance;
        return true;
    }

    bool SweepSphere(const Vector3& origin, float radius, const Vector3& motion, uint32_t layerMask,
                     bool hitTriggers, RaycastHit& hit) {
        SettlePoses();
        hit = RaycastHit{};
        if (!(radius >= 0.0f)) return false;
        const float length = glm::length(motion);
        const bool moves = length > 1e-6f;
        MovingSphere sphere{origin, radius, moves ? motion / length : Math::Forward, moves ? length : 0.0f};
        const float grow = radius + SweepTargets::kSlack;
        const btVector3 min = ToBullet(glm::min(origin, origin + motion) - grow);
        const btVector3 max = ToBullet(glm::max(origin, origin + motion) + grow);
        const SweepTargets& targets = TargetsFor(layerMask);
        // Of equal hits the later-joined collider is met (two walkers in one spot), whatever
        // order they are tested in. Once one is met, the rest are tested only as far as it.
        const Slot* best = nullptr;
        SweepContact met;
        const auto meet = [&](const SweepTargets::Target& target) {
            SweepContact contact;
            if (!TestAabbAgainstAabb2(min, max, target.min, target.max) ||
                !QuerySees(target.slot, layerMask, hitTriggers) || !SweepMeets(sphere, *target.slot, contact))
                return;
            if (best && (contact.distance > met.distance ||
                         (contact.distance == met.distance && target.slot->serial < best->serial)))
                return;
            best = target.slot;
            met = contact;
            sphere.length = contact.distance;
        };
        for (const SweepTargets::Target& target : targets.wide) meet(target);
        const auto first = std::lower_bound(
            targets.narrow.begin(), targets.narrow.end(), min.x() - targets.reach,
            [](const SweepTargets::Target& target, float x) { return target.min.x() < x; });
        for (auto it = first; it != targets.narrow.end() && it->min.x() <= max.x(); ++it) meet(*it);
        if (!best) return false;
        hit.collider = best->collider;
        hit.point = met.point;
        hit.normal = met.normal;
        hit.distance = met.distance;
        return true;
    }

    // What a collider's change is to the sweep sets: its layer's, as given to Bullet and as now.
    void Changed(const Slot& slot) {
        ++changes;
        const auto bump = [this](int layer) {
            if (layer >= 0 && layer < PhysicsSettings::kLayerCount) ++layerChanges[static_cast<std::size_t>(layer)];
        };
        bump(slot.role.layer);
        if (slot.collider && slot.collider->GetSceneObject().GetLayer() != slot.role.layer)
            bump(slot.collider->GetSceneObject().GetLayer());
    }

    const SweepTargets& TargetsFor(uint32_t mask) {
        SweepTargets& t = sweepTargets;
        // Nothing at all has changed since the last look (the sweeps of one frame, mostly).
        const uint64_t seen = changes + SceneObject::LayerChangeCount();
        if (t.valid && t.mask == mask && t.seen == seen) return t;
        t.seen = seen;
        uint64_t stamp = stepsTaken + SceneObject::LayerChangeCount();
        for (uint32_t rest = mask; rest; rest &= rest - 1) stamp += layerChanges[std::countr_zero(rest)];
        if (t.valid && t.mask == mask && t.stamp == stamp) return t;
        t.valid = true;
        t.mask = mask;
        t.stamp = stamp;
        t.narrow.clear();
        t.wide.clear();
        // As large as the world can get without growing its own slots: steady play allocates nothing.
        t.narrow.reserve(slots.capacity());
        t.wide.reserve(slots.capacity());
        t.reach = 0.0f;
        for (auto& owned : slots) {
            Slot& slot = *owned;
            if (!slot.collider || !InMask(slot.collider->GetSceneObject().GetLayer(), mask)) continue;
            SweepTargets::Target target{btVector3(), btVector3(), &slot};
            slot.body.getCollisionShape()->getAabb(slot.body.getWorldTransform(), target.min, target.max);
            const float width = target.max.x() - target.min.x();
            if (width > SweepTargets::kWide) {
                t.wide.push_back(target);
                continue;
            }
            t.narrow.push_back(target);
            t.reach = std::max(t.reach, width);
        }
        std::sort(t.narrow.begin(), t.narrow.end(), [](const auto& a, const auto& b) {
            return a.min.x() < b.min.x() || (a.min.x() == b.min.x() && a.slot->serial < b.slot->serial);
        });
        return t;
    }

    int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                      std::vector<Collider*>& results) {
        SettlePoses();
        results.clear();
        if (!(radius > 0.0f)) return 0;
        probeShape.setUnscaledRadius(radius);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
        found.clear();
        SphereQuery query(layerMask, hitTriggers, found);
        world.contactTest(&probe, query);
        std::sort(found.begin(), found.end(),
                  [](const Slot* a, const Slot* b) { return a->serial < b->serial; });
        for (const Slot* slot : found) results.push_back(slot->collider);
        return static_cast<int>(results.size());
    }

    struct Overlap {
        uint64_t key;  // (lower join order << 32) | higher join order
        const Slot* first;
        const Slot* second;
    };
    struct Contact {
        Ref<Collider> first;
        PhysicsJoin firstJoin;
        Ref<Collider> second;
        PhysicsJoin secondJoin;
    };

    BulletHeap heap;  // first: every Bullet member below allocates from it
    PhysicsWorld& owner;
    const PhysicsSettings& settings;
    float accumulator = 0.0f;  // scaled time not yet stepped
    uint64_t poseReads = 0;
    uint64_t changes = 0;  // bumped by whatever a query could see: joins, leaves, poses, steps
    uint64_t stepsTaken = 0;
    bool posesPending = false;  // a frame without a step has not given Bullet its poses yet
    std::array<uint64_t, PhysicsSettings::kLayerCount> layerChanges{};  // joins, leaves, poses by layer
    SweepTargets sweepTargets;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    PartnerPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    HandleTable<WorldMembership> joins;
    std::vector<std::unique_ptr<Slot>> slots;  // by index of the join; reused as colliders come and go
    uint32_t nextSerial = 0;

    std::vector<Overlap> overlaps;   // this step's, sorted by key
    std::vector<uint64_t> previous;  // the last step's keys, sorted
    std::vector<Contact> began;      // this step's new contacts, in key order

    btSphereShape probeShape{1.0f};
    btCollisionObject probe;  // the overlap query's sphere; never in the world
    std::vector<const Slot*> found;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime, const PhysicsSettings& settings)
    : _runtime(runtime), _settings(settings), _impl(std::make_unique<Impl>(*this, _settings)) {
    // The world owns the step length; the clock mirrors it for Time::FixedDeltaTime().
    runtime.GetClock().fixedDeltaTime = _settings.fixedTimeStep;
    runtime.AddSystem(FramePhase::Physics, this);
}

PhysicsWorld::~PhysicsWorld() {
    _runtime.RemoveSystem(this);
    if (_runtime.GetServer<PhysicsWorld>() == this) _runtime.SetServer<PhysicsWorld>(nullptr);
    _impl.reset();  // lets go of every collider still in the world
}

PhysicsWorld* PhysicsWorld::Current() {
    return Runtime::HasCurrent() ? Runtime::Current().GetServer<PhysicsWorld>() : nullptr;
}

bool PhysicsWorld::IsValid(PhysicsJoin join) const { return _impl->joins.IsValid(join); }

uint64_t PhysicsWorld::GetPoseReads() const { return _impl->poseReads; }

uint64_t PhysicsWorld::GetChangeCount() const {
    _impl->SettlePoses();
    return _impl->changes;
}

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Physics) _impl->Advance(_runtime.GetClock().deltaTime);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, RaycastHit& hit) {
    return _impl->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

bool PhysicsWorld::SweepSphere(const Vector3& origin, float radius, const Vector3& motion, uint32_t layerMask,
                               bool hitTriggers, RaycastHit& hit) {
    return _impl->SweepSphere(origin, radius, motion, layerMask, hitTriggers, hit);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                std::vector<Collider*>& results) {
    return _impl->OverlapSphere(center, radius, layerMask, hitTriggers, results);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (!collider._world) _impl->Add(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world == this) _impl->Remove(collider);
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (collider._world == this) _impl->Refresh(collider);
}

PhysicsBody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    return collider._world == this ? _impl->SlotFor(collider).role.body.Get() : nullptr;
}

void PhysicsWorld::BodyChanged(PhysicsBody& body, const PhysicsBody* leaving) {
    _impl->BodyChanged(body, leaving);
}

bool PhysicsWorld::AddImpulse(PhysicsBody& body, const Vector3& impulse) {
    Slot* slot = _impl->Simulating(body);
    if (!slot) return false;
    slot->body.applyCentralImpulse(ToBullet(impulse));
    slot->body.activate(true);
    return true;
}

bool PhysicsWorld::GetVelocity(const PhysicsBody& body, Vector3& velocity) const {
    const Slot* slot = _impl->Simulating(body);
    if (!slot) return false;
    velocity = FromBullet(slot->body.getLinearVelocity());
    return true;
}

bool PhysicsWorld::SetVelocity(PhysicsBody& body, const Vector3& velocity) {
    Slot* slot = _impl->Simulating(body);
    if (!slot) return false;
    slot->body.setLinearVelocity(ToBullet(velocity));
    slot->body.activate(true);
    return true;
}

}  // namespace Engine
