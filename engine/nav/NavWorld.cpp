// The navigation server: a Detour mesh baked from the scene's NavSurfaces, and a Detour crowd
// that walks the NavAgents over it.
#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Fault.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/nav/AgentSpacing.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSurface.h"

namespace Engine {

namespace {

// Agents closer than this to the end of their path (beyond their stopping distance) have arrived.
constexpr float kArriveDistance = 0.02f;
// Places in the crowd before it first grows.
constexpr int kFirstCrowdCapacity = 64;
// Search nodes of the world's own query (nearest points, reachable areas, remaining distances).
constexpr int kQueryNodes = 2048;
// Corners a remaining-distance measure can walk; a crowd corridor holds at most 256 polygons.
constexpr int kMaxStraightPath = 512;
// Points whose nearest mesh point the world keeps.
constexpr int kNearestKept = 32;
// Movement closer than this is taken as the position the world wrote itself.
constexpr float kMovedEpsilonSquared = 1e-8f;
// The crowd puts an agent on the mesh within a box twice this across and 1.5 times it high, and
// files agents standing on one spot in a grid of cells three times this wide to find each other.
constexpr float kCrowdPlacementRadius = 0.2f;
// Agents are pushed apart once for each of these seconds a step covers (the scaled frame time),
// so they restore their room at the same pace whatever the frame step and the game speed.
constexpr float kSpacingPassSeconds = 1.0f / 60.0f;

struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using DetourPtr = std::unique_ptr<T, DetourDeleter>;

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// The crowd steers and measures on the ground plane; so does the world.
float PlanarDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(b.x - a.x, b.z - a.z));
}

}  // namespace

struct NavWorld::State {
    struct Surface {
        NavSurface* surface;
        uint32_t builtVersion;  // its transform's version when the mesh was last baked
    };
    struct AgentSlot {
        NavAgent* agent = nullptr;  // the agent this record is for
        int crowdIndex = -1;        // -1: not walking (no mesh yet, or the crowd is full)
        Vector3 writtenPosition{0.0f};
        uint32_t writtenVersion = 0;  // the transform's version after the world last wrote it
        bool approaching = false;     // on the last straight stretch, steered by the world
        bool retargeted = false;      // its unreachable destination was replaced by a reachable one
        Vector3 goal{0.0f};           // end of the last stretch, while approaching
        bool wasWalking = false;      // while the crowd is replaced: it was in the old one
        Vector3 carriedVelocity{0.0f};
        Vector2 push{0.0f};  // out of the others it overlapped after the last step
        float sinceShortcut = 0.0f;  // game time since Detour last looked for a shortcut for it
    };

    const NavSettings& settings;
    std::vector<Surface> surfaces;
    bool surfacesChanged = false;

    // Declared in the order they depend on each other, so they are freed crowd first.
    DetourPtr<dtNavMesh> mesh;
    DetourPtr<dtNavMeshQuery> query;
    std::unique_ptr<NavCrowd> crowd;
    int crowdCapacity;
    int agentsInCrowd = 0;
    Vector3 meshMin{0.0f}, meshMax{0.0f};

    SlotMap<AgentSlot, NavAgent> slots;
    AgentSpacing spacing;
    std::vector<Handle<NavAgent>> spacedSlots;  // the slot of each agent given to `spacing`, in its order
    std::vector<float> straightPath = std::vector<float>(3 * kMaxStraightPath);
    std::vector<dtPolyRef> reachable = std::vector<dtPolyRef>(kQueryNodes);
    struct KeptNearest {
        Vector3 point{0.0f};
        dtPolyRef ref = 0;
        Vector3 nearest{0.0f};
        bool found = false;
    };
    std::array<KeptNearest, kNearestKept> nearestKept;  // answers on the mesh of now, the oldest replaced
    int nearestKeptCount = 0, nearestKeptNext = 0;

    explicit State(const NavSettings& s)
        : settings(s), crowdCapacity(std::min(s.maxAgents, kFirstCrowdCapacity)) {}

    AgentSlot& SlotOf(const NavAgent& agent) { return *slots.Get(agent._slot); }
    const dtCrowdAgent* CrowdAgentOf(const NavAgent& agent) const {
        const AgentSlot* slot = slots.Get(agent._slot);
        if (!slot || !crowd) return nullptr;
        return slot->crowdIndex < 0 ? nullptr : crowd->GetAgent(slot->crowdIndex);
    }
    template <class F>
    void ForEachSlot(F&& visit) {
        slots.ForEach([&](Handle<NavAgent>, AgentSlot& slot) { visit(slot); });
    }

    // ---- the mesh ------------------------------------------------------------------------

    bool SurfacesMoved() const {
        for (const Surface& s : surfaces)
            if (s.surface->GetTransform().GetVersion() != s.builtVersion) return true;
        return false;
    }

    void Rebuild() {
        surfacesChanged = false;
        nearestKeptCount = nearestKeptNext = 0;
        std::vector<NavBox> walkable, obstacles;
        for (Surface& s : surfaces) {
            s.builtVersion = s.surface->GetTransform().GetVersion();
            auto& boxes = s.surface->GetKind() == NavSurfaceKind::Walkable ? walkable : obstacles;
            boxes.push_back({s.surface->GetWorldCorners()});
        }
        NavMeshBuildResult built = BuildNavMesh(walkable, obstacles, settings);

        if (crowd) TakeAgentsOut();
        crowd.reset();
        query.reset();
        mesh.reset();
        if (!built.error.empty()) Fault::Scene("Navigation mesh not built: " + built.error);
        // Room for everyone at once, so the crowd does not grow while they are put back.
        const auto agentCount = static_cast<int>(slots.GetTable().Count());
        while (crowdCapacity < agentCount && crowdCapacity < settings.maxAgents)
            crowdCapacity = std::min(settings.maxAgents, 2 * crowdCapacity);
        if (built.data.IsEmpty() || !CreateDetourObjects(built.data)) return;
        ForEachSlot([&](AgentSlot& slot) { PutBack(slot); });
    }

    bool CreateDetourObjects(NavMeshData& data) {
        const int size = data.GetSize();
        unsigned char* bytes = data.Release();
        mesh.reset(dtAllocNavMesh());
        // The mesh owns the bytes only once their tile is in.
        if (!mesh || dtStatusFailed(mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
            dtFree(bytes);
            mesh.reset();
            Fault::Scene("Navigation mesh could not be loaded");
            return false;
        }
        const dtMeshHeader* header = static_cast<const dtNavMesh*>(mesh.get())->getTile(0)->header;
        meshMin = ToVector(header->bmin);
        meshMax = ToVector(header->bmax);
        query.reset(dtAllocNavMeshQuery());
        if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !CreateCrowd(crowdCapacity)) {
            query.reset();
            mesh.reset();
            return false;
        }
        return true;
    }

    bool CreateCrowd(int capacity) {
        crowd = std::make_unique<NavCrowd>();
        agentsInCrowd = 0;
        if (!crowd->Init(capacity, kCrowdPlacementRadius, mesh.get())) {
            crowd.reset();
            Fault::Scene(fmt::format("Navigation crowd of {} agents could not be made", capacity));
            return false;
        }
        crowdCapacity = capacity;
        spacing.Reserve(capacity);
        spacedSlots.reserve(static_cast<std::size_t>(capacity));
        return true;
    }

    // Makes room for one more agent. The crowd costs time each frame for every place it has,
    // used or not, so it starts small and doubles as needed up to the configured maximum.
    bool RoomForOneMore() {
        if (agentsInCrowd < crowdCapacity) return true;
        if (crowdCapacity >= settings.maxAgents) return false;
        TakeAgentsOut();
        if (!CreateCrowd(std::min(settings.maxAgents, 2 * crowdCapacity))) return false;
        ForEachSlot([&](AgentSlot& slot) {
            if (slot.wasWalking) PutBack(slot);
        });
        return true;
    }

    // Before the crowd is replaced (a new mesh, a larger crowd): every agent leaves it,
    // remembering whether it walked and how fast.
    void TakeAgentsOut() {
        ForEachSlot([&](AgentSlot& slot) {
            slot.wasWalking = slot.crowdIndex >= 0;
            slot.carriedVelocity =
                slot.wasWalking ? ToVector(crowd->GetAgent(slot.crowdIndex)->vel) : Vector3(0.0f);
            slot.crowdIndex = -1;
        });
        agentsInCrowd = 0;
    }

    // Into the new crowd, at the pace the agent had in the old one.
    void PutBack(AgentSlot& slot) {
        JoinCrowd(slot);
        if (slot.crowdIndex >= 0)
            dtVcopy(crowd->GetEditableAgent(slot.crowdIndex)->vel, &slot.carriedVelocity.x);
    }

    // The point of the mesh nearest to `point`. Agents join at a few spawn points and head for a
    // few destinations, often off the mesh (a search of the whole mesh each), so the last points
    // asked about are kept with their answers.
    bool NearestOnMesh(const Vector3& point, dtPolyRef& ref, Vector3& nearest) {
        if (!query) return false;
        for (int i = 0; i < nearestKeptCount; ++i) {
            const KeptNearest& kept = nearestKept[i];
            if (std::memcmp(&kept.point, &point, sizeof(Vector3)) != 0) continue;
            ref = kept.ref;
            nearest = kept.nearest;
            return kept.found;
        }
        KeptNearest& kept = nearestKept[nearestKeptNext];
        nearestKeptNext = (nearestKeptNext + 1) % kNearestKept;
        if (nearestKeptCount < kNearestKept) ++nearestKeptCount;
        kept.point = point;
        kept.found = SearchNearestOnMesh(point, kept.ref, kept.nearest);
        ref = kept.ref;
        nearest = kept.nearest;
        return kept.found;
    }

    // First among the polygons right around the point, then, unless one of those is nearer than
    // any polygon outside the search box can be, among all.
    bool SearchNearestOnMesh(const Vector3& point, dtPolyRef& ref, Vector3& nearest) const {
        const dtQueryFilter* filter = crowd->GetFilter();
        const float r = 2.0f * settings.agentRadius;
        const float around[3] = {r, settings.agentHeight, r};
        ref = 0;
        if (dtStatusSucceed(query->findNearestPoly(&point.x, around, filter, &ref, &nearest.x)) && ref &&
            glm::distance(nearest, point) <= std::min(r, settings.agentHeight))
            return true;
        const Vector3 reach = glm::max(glm::abs(point - meshMin), glm::abs(point - meshMax)) + Vector3(1.0f);
        return dtStatusSucceed(query->findNearestPoly(&point.x, &reach.x, filter, &ref, &nearest.x)) && ref;
    }

    // The point nearest to `point` among the polygons an agent standing on `start` can reach.
    bool NearestReachable(dtPolyRef start, const Vector3& from, const Vector3& point, dtPolyRef& ref,
                          Vector3& nearest) {
        const float everywhere = glm::length(meshMax - meshMin) + 1.0f;
        int count = 0;
        query->findPolysAroundCircle(start, &from.x, everywhere, crowd->GetFilter(), reachable.data(),
                                     nullptr, nullptr, &count, static_cast<int>(reachable.size()));
        float best = INFINITY;
        for (int i = 0; i < count; ++i) {
            Vector3 candidate;
            if (dtStatusFailed(query->closestPointOnPoly(reachable[i], &point.x, &candidate.x, nullptr)))
                continue;
            const float distance = glm::distance(candidate, point);
            if (distance < best) {
                best = distance;
                ref = reachable[i];
                nearest = candidate;
            }
        }
        return count > 0 && best < INFINITY;
    }

    // ---- agents in the crowd -------------------------------------------------------------

    dtCrowdAgentParams ParamsOf(const NavAgent& agent) const {
        dtCrowdAgentParams params{};
        params.radius = agent._radius;
        params.height = settings.agentHeight;
        params.maxAcceleration = agent._acceleration;
        params.maxSpeed = agent._speed;
        // Agents push each other apart (AgentSpacing), they do not steer around each other: the
        // crowd looks for no neighbours but those on an agent's very spot, whose cost per agent
        // stays the same however closely the crowd stands.
        params.pathOptimizationRange = agent._radius * 30.0f;
        params.updateFlags = DT_CROWD_OPTIMIZE_TOPO;  // and DT_CROWD_OPTIMIZE_VIS: see PaceShortcuts
        return params;
    }

    void UpdateParams(const AgentSlot& slot) {
        const dtCrowdAgentParams params = ParamsOf(*slot.agent);
        crowd->UpdateAgentParameters(slot.crowdIndex, params);
    }

    void WritePosition(AgentSlot& slot, const Vector3& position) {
        Transform& transform = slot.agent->GetTransform();
        transform.SetPosition(position);
        slot.writtenPosition = transform.GetPosition();
        slot.writtenVersion = transform.GetVersion();
    }

    // Puts the agent into the crowd at the mesh point nearest its object, heading for its
    // destination if it has one.
    void JoinCrowd(AgentSlot& slot) {
        dtPolyRef ref = 0;
        Vector3 start;
        if (!crowd || !NearestOnMesh(slot.agent->GetTransform().GetPosition(), ref, start)) return;
        if (!RoomForOneMore()) {
            Fault::Scene(fmt::format("Navigation crowd is full ({} agents): '{}' stays where it is",
                                     settings.maxAgents, slot.agent->GetName()),
                         LogLevel::Warning);
            return;
        }
        slot.approaching = false;
        const dtCrowdAgentParams params = ParamsOf(*slot.agent);
        slot.crowdIndex = crowd->AddAgent(&start.x, params);
        if (slot.crowdIndex < 0) return;
        ++agentsInCrowd;
        WritePosition(slot, start);
        if (slot.agent->_heading) RequestMove(slot);
    }

    void LeaveCrowd(AgentSlot& slot) {
        if (slot.crowdIndex >= 0 && crowd) {
            crowd->RemoveAgent(slot.crowdIndex);
            --agentsInCrowd;
        }
        slot.crowdIndex = -1;
        slot.push = Vector2(0.0f);
    }

    void RequestMove(AgentSlot& slot) {
        slot.approaching = false;
        slot.retargeted = false;
        dtPolyRef ref = 0;
        Vector3 target;
        if (NearestOnMesh(slot.agent->_destination, ref, target)) {
            crowd->RequestMoveTarget(slot.crowdIndex, ref, &target.x);
        } else {
            slot.agent->_heading = false;
            crowd->ResetMoveTarget(slot.crowdIndex);
        }
    }

    void Arrive(AgentSlot& slot, dtCrowdAgent& ag) {
        NavAgent& agent = *slot.agent;
        agent._heading = false;
        agent._destination = slot.approaching ? slot.goal : ToVector(ag.corridor.getTarget());
        slot.approaching = false;
        crowd->ResetMoveTarget(slot.crowdIndex);
        dtVset(ag.vel, 0, 0, 0);
        dtVset(ag.nvel, 0, 0, 0);
    }

    // Length of the straight path from the agent to the end of its corridor on the ground
    // plane; -1 when the corners seen do not reach that end yet.
    static float CornerDistance(const dtCrowdAgent& ag) {
        if (ag.ncorners == 0) return PlanarDistance(ToVector(ag.npos), ToVector(ag.corridor.getTarget()));
        if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1.0f;
        float length = PlanarDistance(ToVector(ag.npos), ToVector(ag.cornerVerts));
        for (int i = 1; i < ag.ncorners; ++i)
            length +=
                PlanarDistance(ToVector(&ag.cornerVerts[3 * (i - 1)]), ToVector(&ag.cornerVerts[3 * i]));
        return length;
    }

    // Before the crowd moves: a goal found out of reach is swapped for the nearest point in
    // reach, and an agent on its last straight stretch is steered by the world. The crowd
    // would creep up on the goal, slowing in proportion to the distance left; the world keeps
    // the agent at speed and brakes it with its acceleration, as late as it can.
    void Steer(AgentSlot& slot, dtCrowdAgent& ag, float dt) {
        const NavAgent& agent = *slot.agent;
        const float speed = agent._speed, brake = agent._acceleration;
        const float brakingDistance = brake > 0 ? speed * speed / (2 * brake) : 0.0f;
        const float reach = std::max(2 * agent._radius, brakingDistance + speed * dt);
        if (!slot.approaching) {
            if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
            if (ag.partial && !slot.retargeted) {
                slot.retargeted = true;
                dtPolyRef ref = 0;
                Vector3 target;
                if (NearestReachable(ag.corridor.getFirstPoly(), ToVector(ag.npos), agent._destination, ref,
                                     target))
                    crowd->RequestMoveTarget(slot.crowdIndex, ref, &target.x);
                return;
            }
            const bool straight =
                ag.ncorners == 0 || (ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END));
            if (!straight) return;
            const Vector3 goal = ToVector(ag.corridor.getTarget());
            if (PlanarDistance(ToVector(ag.npos), goal) - agent._stoppingDistance > reach) return;
            slot.approaching = true;
            slot.goal = goal;
        }
        const Vector3 position = ToVector(ag.npos);
        const float distance = PlanarDistance(position, slot.goal);
        const float left = distance - agent._stoppingDistance;
        if (left <= kArriveDistance) {
            Arrive(slot, ag);
            return;
        }
        // Shoved well away from its goal by the others, it plans a path there again.
        if (left > 2 * reach) {
            RequestMove(slot);
            return;
        }
        const float along = std::min({speed, std::sqrt(2 * brake * left), left / dt});
        const Vector3 velocity =
            Vector3(slot.goal.x - position.x, 0, slot.goal.z - position.z) * (along / distance);
        crowd->RequestMoveVelocity(slot.crowdIndex, &velocity.x);
    }

    // After the crowd moved: an agent whose search failed gives up; one at the end of its path
    // stops dead there.
    void Settle(AgentSlot& slot, dtCrowdAgent& ag) {
        const NavAgent& agent = *slot.agent;
        if (slot.approaching) {
            if (PlanarDistance(ToVector(ag.npos), slot.goal) - agent._stoppingDistance <= kArriveDistance)
                Arrive(slot, ag);
            return;
        }
        if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            slot.agent->_heading = false;
            crowd->ResetMoveTarget(slot.crowdIndex);
            return;
        }
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || (ag.partial && !slot.retargeted)) return;
        const float remaining = CornerDistance(ag);
        if (remaining >= 0 && remaining <= std::max(agent._stoppingDistance, kArriveDistance))
            Arrive(slot, ag);
    }

    // Something other than the world moved an agent's object (a spawner placing it, say):
    // the agent continues from there as if warped.
    void FollowMovedObjects() {
        ForEachSlot([&](AgentSlot& slot) {
            if (slot.crowdIndex < 0) return;
            const Transform& transform = slot.agent->GetTransform();
            if (transform.GetVersion() == slot.writtenVersion) return;
            const Vector3 moved = transform.GetPosition() - slot.writtenPosition;
            if (glm::dot(moved, moved) > kMovedEpsilonSquared) {
                LeaveCrowd(slot);
                JoinCrowd(slot);
            } else {
                slot.writtenVersion = transform.GetVersion();  // turned or scaled only
            }
        });
    }

    void Step() {
        if (surfacesChanged || SurfacesMoved()) Rebuild();
        if (!crowd) return;
        FollowMovedObjects();
        const float dt = Time::DeltaTime();
        if (dt <= 0) return;
        ForEachSlot([&](AgentSlot& slot) {
            if (slot.crowdIndex < 0) return;
            dtCrowdAgent& ag = *crowd->GetEditableAgent(slot.crowdIndex);
            Push(slot, ag);
            PaceShortcuts(slot, ag, dt);
            if (slot.agent->_heading) Steer(slot, ag, dt);
        });
        crowd->Update(dt);
        spacing.Clear();
        spacedSlots.clear();
        slots.ForEach([&](Handle<NavAgent> handle, AgentSlot& slot) {
            if (slot.crowdIndex < 0) return;
            dtCrowdAgent& ag = *crowd->GetEditableAgent(slot.crowdIndex);
            if (ag.state == DT_CROWDAGENT_STATE_INVALID) return;
            if (slot.agent->_heading) Settle(slot, ag);
            const Vector3 position = ToVector(ag.npos);
            if (position != slot.writtenPosition) WritePosition(slot, position);
            spacing.Add({ag.npos[0], ag.npos[2]}, slot.agent->_room * slot.agent->_radius);
            spacedSlots.push_back(handle);
        });
        spacing.Solve(std::max(1, static_cast<int>(std::ceil(dt / kSpacingPassSeconds - 1e-3f))));
        for (int i = 0; i < static_cast<int>(spacedSlots.size()); ++i) slots.Get(spacedSlots[i])->push = spacing.PushOf(i);
    }

    // Detour looks for a shortcut along the path (a straight line past the next corner) in each
    // update it is asked to; an agent asks once every shortcut interval of game time, so it
    // finds its shortcuts at the same pace whatever the frame step.
    static void PaceShortcuts(AgentSlot& slot, dtCrowdAgent& ag, float dt) {
        const float interval = slot.agent->_shortcutInterval;
        slot.sinceShortcut += dt;
        const bool due = slot.sinceShortcut >= interval;
        if (due) slot.sinceShortcut = interval > 0 ? std::fmod(slot.sinceShortcut, interval) : 0.0f;
        if (due)
            ag.params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        else
            ag.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    }

    // The push out of the others, found after the last step, goes into the next one: the crowd
    // moves the agent along the mesh by it and by its walk together, so it never leaves the mesh.
    static void Push(AgentSlot& slot, dtCrowdAgent& ag) {
        if (ag.state != DT_CROWDAGENT_STATE_WALKING) return;
        ag.npos[0] += slot.push.x;
        ag.npos[2] += slot.push.y;
        slot.push = Vector2(0.0f);
    }
};

NavWorld::NavWorld(Runtime& runtime, NavSettings settings)
    : _runtime(runtime), _settings(settings), _state(std::make_unique<State>(_settings)) {
    _runtime.AddSystem(FramePhase::Navigation, this);
}

NavWorld::~NavWorld() {
    _state->ForEachSlot([](State::AgentSlot& slot) {
        slot.agent->_world = nullptr;
        slot.agent->_slot = {};
    });
    for (State::Surface& s : _state->surfaces) s.surface->_world = nullptr;
    _runtime.RemoveSystem(this);
    if (_runtime.GetServer<NavWorld>() == this) _runtime.SetServer<NavWorld>(nullptr);
}

bool NavWorld::HasMesh() const { return _state->mesh != nullptr; }

void NavWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Navigation) _state->Step();
}

void NavWorld::AddSurface(NavSurface& surface) {
    surface._world = this;
    _state->surfaces.push_back({&surface, surface.GetTransform().GetVersion()});
    _state->surfacesChanged = true;
}

void NavWorld::RemoveSurface(NavSurface& surface) {
    std::erase_if(_state->surfaces, [&](const State::Surface& s) { return s.surface == &surface; });
    surface._world = nullptr;
    _state->surfacesChanged = true;
}

void NavWorld::MarkSurfacesChanged() { _state->surfacesChanged = true; }

void NavWorld::AddAgent(NavAgent& agent) {
    State::AgentSlot slot;
    slot.agent = &agent;
    agent._world = this;
    agent._slot = _state->slots.Insert(slot);
    _state->JoinCrowd(_state->SlotOf(agent));
}

void NavWorld::RemoveAgent(NavAgent& agent) {
    State::AgentSlot& slot = _state->SlotOf(agent);
    _state->LeaveCrowd(slot);
    _state->slots.Erase(agent._slot);
    agent._world = nullptr;
    agent._slot = {};
}

void NavWorld::RequestDestination(NavAgent& agent) {
    State::AgentSlot& slot = _state->SlotOf(agent);
    if (slot.crowdIndex >= 0) _state->RequestMove(slot);
}

void NavWorld::UpdateAgentParameters(NavAgent& agent) {
    State::AgentSlot& slot = _state->SlotOf(agent);
    if (slot.crowdIndex >= 0) _state->UpdateParams(slot);
}

void NavWorld::WarpAgent(NavAgent& agent, const Vector3& position) {
    State::AgentSlot& slot = _state->SlotOf(agent);
    agent.GetTransform().SetPosition(position);
    _state->LeaveCrowd(slot);
    _state->JoinCrowd(slot);
}

Vector3 NavWorld::ResolvedDestination(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _state->CrowdAgentOf(agent);
    if (!ag || !agent._heading) return agent._destination;
    if (_state->SlotOf(agent).approaching) return _state->SlotOf(agent).goal;
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            return ToVector(ag->corridor.getTarget());
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return ToVector(ag->targetPos);
        default:
            return agent._destination;
    }
}

float NavWorld::RemainingDistance(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _state->CrowdAgentOf(agent);
    if (!ag) return glm::distance(agent.GetTransform().GetPosition(), agent._destination);
    const Vector3 position = ToVector(ag->npos);
    if (_state->SlotOf(agent).approaching) return PlanarDistance(position, _state->SlotOf(agent).goal);
    const Vector3 target = ToVector(ag->targetPos);
    if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING) return PlanarDistance(position, target);

    // Along the corridor; while the full path is still being searched, the corridor ends short
    // of the target and the rest is counted in a straight line.
    const Vector3 corridorEnd = ToVector(ag->corridor.getTarget());
    float* points = _state->straightPath.data();
    int count = 0;
    _state->query->findStraightPath(&position.x, &corridorEnd.x, ag->corridor.getPath(),
                                    ag->corridor.getPathCount(), points, nullptr, nullptr, &count,
                                    kMaxStraightPath);
    float length = 0;
    for (int i = 1; i < count; ++i)
        length += PlanarDistance(ToVector(&points[3 * (i - 1)]), ToVector(&points[3 * i]));
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) length += PlanarDistance(corridorEnd, target);
    return length;
}

Vector3 NavWorld::AgentVelocity(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _state->CrowdAgentOf(agent);
    return ag ? ToVector(ag->vel) : Vector3(0.0f);
}

}  // namespace Engine
