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
    /// The first collider that the sphere of `radius` around `origin` touches moving by `motion`
    /// (world space), among layers in `layerMask`, triggers only when `hitTriggers`;
    /// `hit.distance` is how far the sphere gets. One it overlaps at the start is met at
    /// distance 0; of two met at the same distance, the one that joined the world later. What
    /// moves further than its own size in a frame finds this way what it passes between two steps.
    static bool SweepSphere(const Vector3& origin, float radius, const Vector3& motion, uint32_t layerMask,
                            bool hitTriggers, RaycastHit& hit);
    /// Fills `results` (cleared first) with every collider overlapping the sphere (world space),
    /// among layers in `layerMask`, triggers only when `hitTriggers`, in the order the colliders
    /// joined the world. Returns how many were found.
    static int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                             std::vector<Collider*>& results);
    /// The layers that colliders on `layer` meet by the current world's layer rules, one bit each;
    /// none with no world.
    static uint32_t LayersTouching(int layer);
    /// The current world's change count (PhysicsWorld::GetChangeCount), 0 with none: equal
    /// answers mean every query still finds what it found.
    static uint64_t ChangeCount();
};

}  // namespace Engine
