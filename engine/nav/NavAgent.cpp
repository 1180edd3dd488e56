#include "engine/nav/NavAgent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavWorld.h"

namespace Engine {

RH_REGISTER_COMPONENT(NavAgent);

// An agent normally leaves its world in the disable hook; this covers a teardown that deletes
// it without one, so the world never keeps a dangling agent.
NavAgent::~NavAgent() {
    if (_world) _world->RemoveAgent(*this);
}

void NavAgent::SetDestination(const Vector3& destination) {
    _destination = destination;
    _heading = true;
    if (_world) _world->RequestDestination(*this);
}

Vector3 NavAgent::GetDestination() const {
    return _world ? _world->ResolvedDestination(*this) : _destination;
}

void NavAgent::SetSpeed(float speed) {
    _speed = speed;
    if (_world) _world->UpdateAgentParameters(*this);
}

void NavAgent::Warp(const Vector3& position) {
    if (_world)
        _world->WarpAgent(*this, position);
    else
        GetTransform().SetPosition(position);
}

float NavAgent::RemainingDistance() const {
    if (!_heading) return 0.0f;
    if (_world) return _world->RemainingDistance(*this);
    return glm::distance(GetTransform().GetPosition(), _destination);
}

Vector3 NavAgent::GetVelocity() const { return _world ? _world->AgentVelocity(*this) : Vector3(0.0f); }

void NavAgent::OnEnable() {
    if (!Runtime::HasCurrent()) return;
    if (NavWorld* world = Runtime::Current().GetServer<NavWorld>()) world->AddAgent(*this);
}

void NavAgent::OnDisable() {
    if (_world) _world->RemoveAgent(*this);
}

}  // namespace Engine
