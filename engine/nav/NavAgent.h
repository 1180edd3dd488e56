#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {

class NavWorld;

/// Walks its object over the navigation mesh as a member of the navigation world's crowd: it
/// plans a path to its destination, walks it around obstacles, is pushed apart from agents that
/// come into its room (see GetRoom), and writes the object's world position (its origin stands on the mesh) once a frame, in scaled time.
/// Disabled, it stops where it is and leaves the crowd, keeping its destination; enabled again
/// it starts from wherever its object then is. Without a navigation world it does nothing.
class NavAgent final : public Component {
    RH_COMPONENT(NavAgent)
public:
    ~NavAgent() override;

    void VisitFields(FieldVisitor& v) override {
        RH_FIELD(v, _speed, 0);
        RH_FIELD(v, _radius, 0);
        RH_FIELD(v, _acceleration, 0);
        RH_FIELD(v, _stoppingDistance, 0);
        RH_FIELD(v, _room, 1);
    }

    /// Walks to `destination` (world space); a point off the mesh, or one that cannot be
    /// reached, is replaced by the nearest point the agent can reach.
    void SetDestination(const Vector3& destination);
    /// Where the agent is heading: the reachable point once its path is known, else the point
    /// asked for.
    Vector3 GetDestination() const;
    /// Top speed, in units per second.
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed);
    float GetRadius() const { return _radius; }
    float GetAcceleration() const { return _acceleration; }
    /// The room the agent keeps around itself, in its radii: two agents closer than the sum of
    /// their rooms push each other apart (1: they only keep out of each other).
    float GetRoom() const { return _room; }
    /// The agent stops once its remaining path is this short.
    float GetStoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    /// Moves the agent to `position` (snapped onto the mesh) without walking; a destination it
    /// had is walked to from there.
    void Warp(const Vector3& position);
    /// True from SetDestination until the agent arrives or no path can be found.
    bool HasPath() const { return _heading; }
    /// Length of the path still to walk: along the path once it is known, in a straight line
    /// before that, 0 without a destination.
    float RemainingDistance() const;
    /// Current velocity in world space (zero outside the crowd).
    Vector3 GetVelocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    float _speed = 3.5f;
    float _radius = 0.5f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _room = 1.0f;

    Vector3 _destination{0, 0, 0};  // as asked for
    bool _heading = false;          // has a destination it has not reached
    NavWorld* _world = nullptr;     // the world it is registered with, while enabled
    Handle<NavAgent> _slot;         // its record in that world; null while it has none
};

}  // namespace Engine
