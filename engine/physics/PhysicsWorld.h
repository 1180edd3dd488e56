#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class PhysicsBody;

/// The physics server: every collider that is active and enabled, stepped at a fixed step of
/// scaled time in FramePhase::Physics. Trigger contacts are dispatched after each step.
///
/// Each step: static colliders and kinematic colliders take their pose (and scale) from their
/// transforms, dynamic bodies are simulated and write their pose back, and then every pair that
/// began to overlap is reported — once — when at least one of the two is a trigger, at least
/// one has a body, and their layers touch. Each such pair calls OnTriggerEnter on the running
/// components of both objects (lower join order first), each with the other's collider.
///
/// Make it after the runtime and before the scenes, then `runtime.SetServer<PhysicsWorld>(&w)`;
/// colliders enabled while no world is current stay out of it. It must not outlive the runtime.
class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(Runtime& runtime, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current runtime, or nullptr.
    static PhysicsWorld* Current();

    const PhysicsSettings& GetSettings() const { return _settings; }
    /// Whether `join` names a collider's stay in this world that has not ended.
    bool IsValid(PhysicsJoin join) const;
    void RunPhase(FramePhase phase) override;

    /// The nearest collider hit by the ray from `origin` along `direction` (world space) within
    /// `maxDistance`, among layers in `layerMask`, triggers included when `hitTriggers`.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RaycastHit& hit);
    /// The first collider that the sphere of `radius` around `origin` (world space) touches
    /// moving by `motion`, among layers in `layerMask`, triggers included when `hitTriggers`; one
    /// it overlaps at the start is met at distance 0. Of two met at the same distance, the one
    /// that joined the world later. Exact for every shape, against the poses of the last step.
    bool SweepSphere(const Vector3& origin, float radius, const Vector3& motion, uint32_t layerMask,
                     bool hitTriggers, RaycastHit& hit);
    /// Fills `results` with every collider that overlaps the sphere (world space), among layers in
    /// `layerMask`, triggers included when `hitTriggers`, in the order the colliders joined the
    /// world. Returns how many were found.
    int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                      std::vector<Collider*>& results);

    /// How many times a collider's pose has been read from its transform: a collider whose world
    /// pose (its own transform's or any parent's) has not changed since it was last read is not
    /// read again.
    uint64_t GetPoseReads() const;
    /// Differs from any earlier answer whenever a query may answer differently since: a collider
    /// joined or left the world, moved, changed size, shape or layer, or the world stepped.
    /// Callers that repeat a query compare it to skip the repeats that could not change.
    uint64_t GetChangeCount() const;

private:
    friend class Collider;
    friend class PhysicsBody;
    struct Impl;

    // Collider and PhysicsBody keep the world informed through these.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    PhysicsBody* AttachedBody(const Collider& collider) const;
    /// Re-reads a body for every collider under it; `leaving` is a body about to stop counting
    /// (being disabled), or nullptr.
    void BodyChanged(PhysicsBody& body, const PhysicsBody* leaving);
    /// These act on a body being simulated and return false for any other.
    bool AddImpulse(PhysicsBody& body, const Vector3& impulse);
    bool GetVelocity(const PhysicsBody& body, Vector3& velocity) const;
    bool SetVelocity(PhysicsBody& body, const Vector3& velocity);

    Runtime& _runtime;
    const PhysicsSettings _settings;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
