#pragma once
// Detour's crowd types: this header is for the navigation world's own sources only.
#include <DetourCrowd.h>

#include <memory>

namespace Engine {

class NavPortals;
struct CorridorEnd;

/// The crowd that walks the navigation world's agents: Detour's dtCrowd, step for step and float
/// operation for float operation, for the agents this world makes, and without what they never
/// use. They keep apart by AgentSpacing, so they neither separate nor avoid each other here:
/// nothing builds the walls around an agent that only velocity sampling reads, and an agent's
/// neighbours are the agents on its very spot (a query range of zero), which the crowd pushes
/// apart as Detour does. The mesh has no off-mesh links, and the corners of each corridor come
/// from FindCorridorCorners, which keeps where the corridor's end lies. Agents are Detour's
/// dtCrowdAgent; they round corners as with DT_CROWD_ANTICIPATE_TURNS and follow the update flags
/// DT_CROWD_OPTIMIZE_VIS and DT_CROWD_OPTIMIZE_TOPO; their query range, separation weight and
/// avoidance type are not read.
class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Room for `capacity` agents on `mesh`; agents are placed on the mesh within twice
    /// `placementRadius` across and 1.5 times it up and down. False when out of memory.
    bool Init(int capacity, float placementRadius, dtNavMesh* mesh);

    /// The agent in place `index` (in use or not), or null outside the crowd.
    const dtCrowdAgent* GetAgent(int index) const;
    dtCrowdAgent* GetEditableAgent(int index);
    const dtQueryFilter* GetFilter() const { return &_filter; }

    /// Puts an agent at the mesh point nearest `position`; its place, or -1 when the crowd is full.
    int AddAgent(const float* position, const dtCrowdAgentParams& params);
    void RemoveAgent(int index);
    void UpdateAgentParameters(int index, const dtCrowdAgentParams& params);
    /// Plans the agent's way to `target` on polygon `ref` (over the next updates).
    bool RequestMoveTarget(int index, dtPolyRef ref, const float* target);
    /// Walks the agent at `velocity`, steered by the caller.
    bool RequestMoveVelocity(int index, const float* velocity);
    bool ResetMoveTarget(int index);

    /// Plans, steers and moves every agent over `dt` seconds.
    void Update(float dt);

private:
    struct KnownPolygons;
    bool ValidPolygon(const KnownPolygons& known, dtPolyRef ref) const;
    bool CorridorValid(KnownPolygons& known, const dtPathCorridor& corridor) const;
    bool RequestReplan(dtCrowdAgent& ag, dtPolyRef ref, const float* target);
    int IndexOf(const dtCrowdAgent* ag) const { return static_cast<int>(ag - _agents.get()); }
    void CheckPathValidity(float dt);
    void UpdateMoveRequests();
    void OptimizeTopology(float dt);
    void FindNeighbours();
    bool AnyOnOneSpot();
    void GatherNeighbours(dtCrowdAgent& ag);
    void FindCorners();
    void Steer();
    void Collide();
    void MoveAlongMesh();

    int _capacity = 0;
    std::unique_ptr<dtCrowdAgent[]> _agents;
    std::unique_ptr<dtCrowdAgent*[]> _active;  // the agents in use this update, in place order
    int _activeCount = 0;
    std::unique_ptr<int[]> _byX;              // positions in _active, sorted by the agents' x
    std::unique_ptr<bool[]> _onSpot;          // per position in _active: shares its spot with another
    std::unique_ptr<CorridorEnd[]> _ends;     // per place: where its corridor's end was last placed
    std::unique_ptr<KnownPolygons[]> _known;  // per place: the polygons last found on the mesh
    dtPathQueue _pathQueue;
    dtQueryFilter _filter;
    float _placementExtents[3] = {};
    std::unique_ptr<dtPolyRef[]> _pathResult;
    int _maxPathResult = 0;
    // Filled only in an update where two agents stand on one spot, as Detour fills its own.
    dtProximityGrid* _grid = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<NavPortals> _portals;
};

}  // namespace Engine
