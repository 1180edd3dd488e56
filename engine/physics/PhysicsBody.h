#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsWorld;

/// Makes the colliders of its object (and of descendants without a body of their own) part of a
/// body. A kinematic body follows its transform; a dynamic one is simulated with the first
/// Collider on its own object and writes its pose back to the transform after each step. Other
/// colliders under a body ride along with their transforms. Velocities are world-space, m/s.
class PhysicsBody final : public Component {
    RH_COMPONENT(PhysicsBody)
public:
    void VisitFields(FieldVisitor& v) override;

    bool IsKinematic() const { return _isKinematic; }
    /// Turning kinematic stops the simulation and clears the velocity.
    void SetKinematic(bool isKinematic);
    bool UsesGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    float GetMass() const { return _mass; }
    void SetMass(float mass);

    /// Adds `impulse` (world space, N·s) at the centre of mass: a sudden change of momentum.
    /// Ignored by kinematic bodies.
    void AddImpulse(const Vector3& impulse);
    /// Linear velocity in world space.
    Vector3 GetVelocity() const;
    /// Sets the linear velocity; ignored by kinematic bodies.
    void SetVelocity(const Vector3& velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Changed();
    /// The mass the simulation uses: `_mass`, kept above a small positive floor.
    float SimulatedMass() const { return _mass > kMinimumMass ? _mass : kMinimumMass; }

    static constexpr float kMinimumMass = 1e-3f;

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.0f;

    // The velocity while the body is not being simulated; the world holds it while it is.
    Vector3 _velocity{0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
