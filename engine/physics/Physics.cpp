/*
 * Forwards game queries to the current runtime's physics world, looked up afresh on each call so
 * that no pointer outlives a world. With no world, each query gives an empty answer and also
 * resets its output.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      bool hitTriggers, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        // Callers may reuse `hit`, so it is reset here to keep an earlier result from surviving a
        // miss.
        hit = RaycastHit{};
        return false;
    }
    return world->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

bool Physics::SweepSphere(const Vector3& origin, float radius, const Vector3& motion, uint32_t layerMask,
                          bool hitTriggers, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        hit = RaycastHit{};
        return false;
    }
    return world->SweepSphere(origin, radius, motion, layerMask, hitTriggers, hit);
}

int Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                           std::vector<Collider*>& results) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        results.clear();
        return 0;
    }
    return world->OverlapSphere(center, radius, layerMask, hitTriggers, results);
}

uint32_t Physics::LayersTouching(int layer) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // Zero also comes back for a layer outside 0 to 31, so it does not prove the world is absent.
    return world ? world->GetSettings().TouchingMask(layer) : 0u;
}

uint64_t Physics::ChangeCount() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // More than a read: GetChangeCount first settles pending poses, which can itself raise the
    // count.
    return world ? world->GetChangeCount() : 0;
}

}  // namespace Engine
