#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavSettings.h"

namespace Engine {

class NavAgent;
class NavSurface;

/// The navigation world: one mesh baked from the enabled NavSurface boxes and one crowd of the
/// enabled NavAgents. It runs in FramePhase::Navigation: first it rebuilds the mesh if surfaces
/// were added, removed, changed or moved since the last build (so a scene load bakes once, before
/// any agent moves), then it advances the crowd by the scaled frame time and writes each agent's
/// object position. Make it reachable with runtime.SetServer<NavWorld>(&world) before the scene
/// loads; components find it through Runtime::Current().GetServer<NavWorld>().
class NavWorld final : public FrameSystem {
public:
    /// Runs in `runtime`'s Navigation phase from now on; it must not outlive the runtime.
    explicit NavWorld(Runtime& runtime, NavSettings settings = {});
    /// Leaves the runtime (and its server slot, if it holds it); its agents and surfaces are
    /// left with no world.
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    const NavSettings& GetSettings() const { return _settings; }
    /// Whether there is a mesh to walk on (as of the last Navigation phase).
    bool HasMesh() const;
    /// Rebuilds the mesh if surfaces changed, then advances the crowd (Navigation phase only).
    void RunPhase(FramePhase phase) override;

private:
    friend class NavAgent;
    friend class NavSurface;
    struct State;

    // For NavSurface.
    void AddSurface(NavSurface& surface);
    void RemoveSurface(NavSurface& surface);
    void MarkSurfacesChanged();

    // For NavAgent.
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    void RequestDestination(NavAgent& agent);
    void UpdateAgentParameters(NavAgent& agent);
    void WarpAgent(NavAgent& agent, const Vector3& position);
    Vector3 ResolvedDestination(const NavAgent& agent) const;
    float RemainingDistance(const NavAgent& agent) const;
    Vector3 AgentVelocity(const NavAgent& agent) const;

    Runtime& _runtime;
    NavSettings _settings;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
