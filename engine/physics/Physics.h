#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

/// Physics queries for game code, against the current runtime's world (with none they find
/// nothing). Layer masks have bit n set for layer n; a layer changed at run time counts at once.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    /// The nearest collider on the ray from `origin` along `direction` (world space, need not be
    /// unit length) within `maxDistance`, among layers in `layerMask`; triggers only when
    /// `hitTriggers`. A ray that starts inside a collider does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        uint32_t layerMask, bool hitTriggers, RaycastHit& hit);
    /// The first collider that `collider` would meet moving by `motion` (world space) from where
    /// its transform puts it now: one it would report a contact with (a trigger in the pair, a
    /// body in the pair, layers that touch), never one of its own body; `hit.distance` is how far
    /// it gets; of two met at the same distance, the one that joined the world later. What moves
    /// further than its own size in a frame finds this way what it would pass between two steps.
    static bool Sweep(const Collider& collider, const Vector3& motion, RaycastHit& hit);
    /// Fills `results` (cleared first) with every collider overlapping the sphere (world space),
    /// among layers in `layerMask`, triggers only when `hitTriggers`, in the order the colliders
    /// joined the world. Returns how many were found.
    static int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                             std::vector<Collider*>& results);
    /// The current world's change count (PhysicsWorld::GetChangeCount), 0 with none: equal
    /// answers mean every query still finds what it found.
    static uint64_t ChangeCount();
};

}  // namespace Engine
