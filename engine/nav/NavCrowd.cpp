//
// Copyright (c) 2009-2010 Mikko Mononen memon@inside.org
//
// This software is provided 'as-is', without any express or implied
// warranty.  In no event will the authors be held liable for any damages
// arising from the use of this software.
// Permission is granted to anyone to use this software for any purpose,
// including commercial applications, and to alter it and redistribute it
// freely, subject to the following restrictions:
// 1. The origin of this software must not be misrepresented; you must not
//    claim that you wrote the original software. If you use this software
//    in a product, an acknowledgment in the product documentation would be
//    appreciated but is not required.
// 2. Altered source versions must be plainly marked as such, and must not be
//    misrepresented as being the original software.
// 3. This notice may not be removed or altered from any source distribution.
//
// Altered: this file is not the original software. It reworks parts of Detour's
// DetourCrowd.cpp, DetourPathCorridor.cpp and DetourNavMeshQuery.cpp for this engine.
//
// The steps below are those of Detour's dtCrowd::update (DetourCrowd.cpp, Mikko Mononen, zlib
// licence), kept to the same float operations in the same order, so that agents walk bit for
// bit as they did in Detour's own crowd; what they leave out is said where it would have been.
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourMath.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/CorridorCorners.h"

namespace Engine {

namespace {

// Detour's own sizes: the longest corridor, the search nodes of the path queue and of the
// crowd's local searches, and the search iterations the queue runs per update.
constexpr int kMaxPathResult = 256;
constexpr int kPathQueueNodes = 4096;
constexpr int kLocalQueryNodes = 512;
constexpr int kPathQueueItersPerUpdate = 100;
// Two agents closer than this on both ground axes may stand on one spot: any nearer difference
// squares to nothing in floats, any farther one does not.
constexpr float kOneSpot = 1e-20f;
// Polygons of a corridor, from the agent's own on, that must be on the mesh for it to stand.
constexpr int kCheckLookahead = 10;

bool Idle(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY;
}

void Integrate(dtCrowdAgent* ag, const float dt) {
    // The velocity turns toward the wanted one no faster than the agent accelerates.
    const float maxDelta = ag->params.maxAcceleration * dt;
    float dv[3];
    dtVsub(dv, ag->nvel, ag->vel);
    float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(ag->vel, ag->vel, dv);
    if (dtVlen(ag->vel) > 0.0001f)
        dtVmad(ag->npos, ag->npos, ag->vel, dt);
    else
        dtVset(ag->vel, 0, 0, 0);
}

// How far the end of the path is, if the corners seen reach it, up to `range`.
float DistanceToGoal(const dtCrowdAgent* ag, const float range) {
    if (!ag->ncorners) return range;
    const bool endOfPath = (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) ? true : false;
    if (endOfPath) return dtMin(dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]), range);
    return range;
}

// Toward the next corner, bent away from the one after so that the agent rounds it.
void SmoothSteerDirection(const dtCrowdAgent* ag, float* dir) {
    if (!ag->ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const int ip0 = 0;
    const int ip1 = dtMin(1, ag->ncorners - 1);
    const float* p0 = &ag->cornerVerts[ip0 * 3];
    const float* p1 = &ag->cornerVerts[ip1 * 3];
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, ag->npos);
    dtVsub(dir1, p1, ag->npos);
    dir0[1] = 0;
    dir1[1] = 0;
    float len0 = dtVlen(dir0);
    float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

// Inserts a neighbour into `neis`, nearest first, keeping at most `maxNeis`.
int AddNeighbour(const int idx, const float dist, dtCrowdNeighbour* neis, const int nneis,
                 const int maxNeis) {
    dtCrowdNeighbour* nei = nullptr;
    if (!nneis) {
        nei = &neis[nneis];
    } else if (dist >= neis[nneis - 1].dist) {
        if (nneis >= maxNeis) return nneis;
        nei = &neis[nneis];
    } else {
        int i;
        for (i = 0; i < nneis; ++i)
            if (dist <= neis[i].dist) break;
        const int tgt = i + 1;
        const int n = dtMin(nneis - i, maxNeis - tgt);
        if (n > 0) std::memmove(&neis[tgt], &neis[i], sizeof(dtCrowdNeighbour) * n);
        nei = &neis[i];
    }
    std::memset(nei, 0, sizeof(dtCrowdNeighbour));
    nei->idx = idx;
    nei->dist = dist;
    return dtMin(nneis + 1, maxNeis);
}

// Inserts `newag` into `agents`, ordered by the time `wait` each has waited, longest first,
// keeping at most `maxAgents`: the agents due a full path search (time since their last plan)
// and the one due a topology optimisation.
int AddByLongestWait(float dtCrowdAgent::*wait, dtCrowdAgent* newag, dtCrowdAgent** agents, const int nagents,
                     const int maxAgents) {
    int slot = 0;
    if (!nagents) {
        slot = nagents;
    } else if (newag->*wait <= agents[nagents - 1]->*wait) {
        if (nagents >= maxAgents) return nagents;
        slot = nagents;
    } else {
        int i;
        for (i = 0; i < nagents; ++i)
            if (newag->*wait >= agents[i]->*wait) break;
        const int tgt = i + 1;
        const int n = dtMin(nagents - i, maxAgents - tgt);
        if (n > 0) std::memmove(&agents[tgt], &agents[i], sizeof(dtCrowdAgent*) * n);
        slot = i;
    }
    agents[slot] = newag;
    return dtMin(nagents + 1, maxAgents);
}

}  // namespace

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd() {
    dtFreeProximityGrid(_grid);
    dtFreeNavMeshQuery(_query);
}

bool NavCrowd::Init(int capacity, float placementRadius, dtNavMesh* mesh) {
    _capacity = capacity;
    dtVset(_placementExtents, placementRadius * 2.0f, placementRadius * 1.5f, placementRadius * 2.0f);
    _grid = dtAllocProximityGrid();
    if (!_grid || !_grid->init(capacity * 4, placementRadius * 3)) return false;
    _maxPathResult = kMaxPathResult;
    _pathResult = std::make_unique<dtPolyRef[]>(_maxPathResult);
    if (!_pathQueue.init(_maxPathResult, kPathQueueNodes, mesh)) return false;
    _agents = std::make_unique<dtCrowdAgent[]>(capacity);
    _active = std::make_unique<dtCrowdAgent*[]>(capacity);
    _byX = std::make_unique<int[]>(capacity);
    _onSpot = std::make_unique<bool[]>(capacity);
    _ends = std::make_unique<CorridorEnd[]>(capacity);
    _known = std::make_unique<KnownPolygons[]>(capacity);
    _portals = std::make_unique<NavPortals>(*mesh);
    for (int i = 0; i < capacity; ++i) {
        _agents[i].active = false;
        if (!_agents[i].corridor.init(_maxPathResult)) return false;
    }
    _query = dtAllocNavMeshQuery();
    return _query && !dtStatusFailed(_query->init(mesh, kLocalQueryNodes));
}

const dtCrowdAgent* NavCrowd::GetAgent(int index) const {
    return index < 0 || index >= _capacity ? nullptr : &_agents[index];
}

dtCrowdAgent* NavCrowd::GetEditableAgent(int index) {
    return index < 0 || index >= _capacity ? nullptr : &_agents[index];
}

void NavCrowd::UpdateAgentParameters(int index, const dtCrowdAgentParams& params) {
    if (index < 0 || index >= _capacity) return;
    std::memcpy(&_agents[index].params, &params, sizeof(dtCrowdAgentParams));
}

int NavCrowd::AddAgent(const float* position, const dtCrowdAgentParams& params) {
    int idx = -1;
    for (int i = 0; i < _capacity; ++i) {
        if (!_agents[i].active) {
            idx = i;
            break;
        }
    }
    if (idx == -1) return -1;
    dtCrowdAgent* ag = &_agents[idx];
    UpdateAgentParameters(idx, params);

    float nearest[3];
    dtPolyRef ref = 0;
    dtVcopy(nearest, position);
    if (dtStatusFailed(_query->findNearestPoly(position, _placementExtents, &_filter, &ref, nearest))) {
        dtVcopy(nearest, position);
        ref = 0;
    }
    ag->corridor.reset(ref, nearest);
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVcopy(ag->npos, nearest);
    ag->desiredSpeed = 0;
    ag->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    ag->targetState = DT_CROWDAGENT_TARGET_NONE;
    ag->active = true;
    return idx;
}

void NavCrowd::RemoveAgent(int index) {
    if (index >= 0 && index < _capacity) _agents[index].active = false;
}

bool NavCrowd::RequestReplan(dtCrowdAgent& ag, dtPolyRef ref, const float* target) {
    ag.targetRef = ref;
    dtVcopy(ag.targetPos, target);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = true;
    ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
    return true;
}

bool NavCrowd::RequestMoveTarget(int index, dtPolyRef ref, const float* target) {
    if (index < 0 || index >= _capacity || !ref) return false;
    dtCrowdAgent& ag = _agents[index];
    ag.targetRef = ref;
    dtVcopy(ag.targetPos, target);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    return true;
}

bool NavCrowd::RequestMoveVelocity(int index, const float* velocity) {
    if (index < 0 || index >= _capacity) return false;
    dtCrowdAgent& ag = _agents[index];
    ag.targetRef = 0;
    dtVcopy(ag.targetPos, velocity);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = DT_CROWDAGENT_TARGET_VELOCITY;
    return true;
}

bool NavCrowd::ResetMoveTarget(int index) {
    if (index < 0 || index >= _capacity) return false;
    dtCrowdAgent& ag = _agents[index];
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    return true;
}

void NavCrowd::Update(float dt) {
    _activeCount = 0;
    for (int i = 0; i < _capacity; ++i)
        if (_agents[i].active) _active[_activeCount++] = &_agents[i];

    CheckPathValidity(dt);
    UpdateMoveRequests();
    OptimizeTopology(dt);
    // Detour would now gather each agent's walls, which only velocity sampling reads.
    FindNeighbours();
    FindCorners();
    // No off-mesh links to trigger: the mesh has none.
    Steer();
    for (int i = 0; i < _activeCount; ++i)
        if (_active[i]->state == DT_CROWDAGENT_STATE_WALKING) Integrate(_active[i], dt);
    Collide();
    MoveAlongMesh();
}

// The polygons of an agent's corridor ahead and its target as they were when last found valid.
// The crowd's mesh and filter stay as they are while it lives, so these stay valid.
struct NavCrowd::KnownPolygons {
    dtPolyRef ahead[kCheckLookahead] = {};
    int count = 0;
    dtPolyRef target = 0;
};

bool NavCrowd::ValidPolygon(const KnownPolygons& known, dtPolyRef ref) const {
    if (ref && ref == known.target) return true;
    for (int i = 0; i < known.count; ++i)
        if (known.ahead[i] == ref) return true;
    return _query->isValidPolyRef(ref, &_filter);
}

// Detour's dtPathCorridor::isValid over kCheckLookahead polygons.
bool NavCrowd::CorridorValid(KnownPolygons& known, const dtPathCorridor& corridor) const {
    const int n = dtMin(corridor.getPathCount(), kCheckLookahead);
    const dtPolyRef* path = corridor.getPath();
    if (n == known.count && std::memcmp(path, known.ahead, sizeof(dtPolyRef) * n) == 0) return true;
    for (int i = 0; i < n; ++i)
        if (!ValidPolygon(known, path[i])) return false;
    std::memcpy(known.ahead, path, sizeof(dtPolyRef) * n);
    known.count = n;
    return true;
}

void NavCrowd::CheckPathValidity(float dt) {
    constexpr float kTargetReplanDelay = 1.0f;  // seconds
    for (int i = 0; i < _activeCount; ++i) {
        dtCrowdAgent* ag = _active[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        ag->targetReplanTime += dt;
        KnownPolygons& known = _known[IndexOf(ag)];
        bool replan = false;

        // The agent's own spot first: off the mesh, it is put back on the nearest polygon.
        float agentPos[3];
        dtPolyRef agentRef = ag->corridor.getFirstPoly();
        dtVcopy(agentPos, ag->npos);
        if (!ValidPolygon(known, agentRef)) {
            float nearest[3];
            dtVcopy(nearest, agentPos);
            agentRef = 0;
            _query->findNearestPoly(ag->npos, _placementExtents, &_filter, &agentRef, nearest);
            dtVcopy(agentPos, nearest);
            if (!agentRef) {
                ag->corridor.reset(0, agentPos);
                ag->partial = false;
                ag->state = DT_CROWDAGENT_STATE_INVALID;
                continue;
            }
            ag->corridor.fixPathStart(agentRef, agentPos);
            dtVcopy(ag->npos, agentPos);
            replan = true;
        }
        if (Idle(*ag)) continue;

        // Then its target, moved to the nearest polygon if its own is gone.
        if (ag->targetState != DT_CROWDAGENT_TARGET_FAILED) {
            if (ValidPolygon(known, ag->targetRef)) {
                known.target = ag->targetRef;
            } else {
                float nearest[3];
                dtVcopy(nearest, ag->targetPos);
                ag->targetRef = 0;
                _query->findNearestPoly(ag->targetPos, _placementExtents, &_filter, &ag->targetRef, nearest);
                dtVcopy(ag->targetPos, nearest);
                replan = true;
            }
            if (!ag->targetRef) {
                ag->corridor.reset(agentRef, agentPos);
                ag->partial = false;
                ag->targetState = DT_CROWDAGENT_TARGET_NONE;
            }
        }
        // A broken corridor nearby, or one ending short of the target near its end, is planned again.
        if (!CorridorValid(known, ag->corridor)) replan = true;
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->targetReplanTime > kTargetReplanDelay &&
            ag->corridor.getPathCount() < kCheckLookahead && ag->corridor.getLastPoly() != ag->targetRef)
            replan = true;
        if (replan && ag->targetState != DT_CROWDAGENT_TARGET_NONE)
            RequestReplan(*ag, ag->targetRef, ag->targetPos);
    }
}

void NavCrowd::UpdateMoveRequests() {
    constexpr int kPathMaxAgents = 8;
    dtCrowdAgent* queue[kPathMaxAgents];
    int nqueue = 0;

    // New requests: a quick search toward the goal, then a full one through the queue if that
    // did not reach it.
    for (int i = 0; i < _capacity; ++i) {
        dtCrowdAgent* ag = &_agents[i];
        if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID || Idle(*ag)) continue;
        if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
            const dtPolyRef* path = ag->corridor.getPath();
            const int npath = ag->corridor.getPathCount();
            constexpr int kMaxRes = 32;
            constexpr int kMaxIter = 20;
            float reqPos[3];
            dtPolyRef reqPath[kMaxRes];
            int reqPathCount = 0;
            _query->initSlicedFindPath(path[0], ag->targetRef, ag->npos, ag->targetPos, &_filter);
            _query->updateSlicedFindPath(kMaxIter, nullptr);
            dtStatus status = 0;
            if (ag->targetReplan)  // keep what it can of the path it walks
                status = _query->finalizeSlicedFindPathPartial(path, npath, reqPath, &reqPathCount, kMaxRes);
            else
                status = _query->finalizeSlicedFindPath(reqPath, &reqPathCount, kMaxRes);
            if (!dtStatusFailed(status) && reqPathCount > 0) {
                if (reqPath[reqPathCount - 1] != ag->targetRef) {
                    // Short of the target: aim at the nearest point of the last polygon.
                    status =
                        _query->closestPointOnPoly(reqPath[reqPathCount - 1], ag->targetPos, reqPos, nullptr);
                    if (dtStatusFailed(status)) reqPathCount = 0;
                } else {
                    dtVcopy(reqPos, ag->targetPos);
                }
            } else {
                reqPathCount = 0;
            }
            if (!reqPathCount) {
                dtVcopy(reqPos, ag->npos);
                reqPath[0] = path[0];
                reqPathCount = 1;
            }
            ag->corridor.setCorridor(reqPos, reqPath, reqPathCount);
            ag->partial = false;
            if (reqPath[reqPathCount - 1] == ag->targetRef) {
                ag->targetState = DT_CROWDAGENT_TARGET_VALID;
                ag->targetReplanTime = 0.0f;
            } else {
                ag->targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
            }
        }
        if (ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
            nqueue = AddByLongestWait(&dtCrowdAgent::targetReplanTime, ag, queue, nqueue, kPathMaxAgents);
    }
    for (int i = 0; i < nqueue; ++i) {
        dtCrowdAgent* ag = queue[i];
        ag->targetPathqRef = _pathQueue.request(ag->corridor.getLastPoly(), ag->targetRef,
                                                ag->corridor.getTarget(), ag->targetPos, &_filter);
        if (ag->targetPathqRef != DT_PATHQ_INVALID) ag->targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }

    _pathQueue.update(kPathQueueItersPerUpdate);

    // Finished searches: the path found is joined to the corridor walked since it was asked for.
    for (int i = 0; i < _capacity; ++i) {
        dtCrowdAgent* ag = &_agents[i];
        if (!ag->active || Idle(*ag) || ag->targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) continue;
        dtStatus status = _pathQueue.getRequestStatus(ag->targetPathqRef);
        if (dtStatusFailed(status)) {
            // Asked again while the target is still on the mesh.
            ag->targetPathqRef = DT_PATHQ_INVALID;
            ag->targetState = ag->targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
            ag->targetReplanTime = 0.0f;
            continue;
        }
        if (!dtStatusSucceed(status)) continue;
        const dtPolyRef* path = ag->corridor.getPath();
        const int npath = ag->corridor.getPathCount();
        float targetPos[3];
        dtVcopy(targetPos, ag->targetPos);
        dtPolyRef* res = _pathResult.get();
        bool valid = true;
        int nres = 0;
        status = _pathQueue.getPathResult(ag->targetPathqRef, res, &nres, _maxPathResult);
        if (dtStatusFailed(status) || !nres) valid = false;
        ag->partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
        // The search started where the corridor ended when it was asked for.
        if (valid && path[npath - 1] != res[0]) valid = false;
        if (valid) {
            if (npath > 1) {
                // The corridor walked so far goes in front, trackbacks taken out.
                if ((npath - 1) + nres > _maxPathResult) nres = _maxPathResult - (npath - 1);
                std::memmove(res + npath - 1, res, sizeof(dtPolyRef) * nres);
                std::memcpy(res, path, sizeof(dtPolyRef) * (npath - 1));
                nres += npath - 1;
                for (int j = 0; j < nres; ++j) {
                    if (j - 1 >= 0 && j + 1 < nres && res[j - 1] == res[j + 1]) {
                        std::memmove(res + (j - 1), res + (j + 1), sizeof(dtPolyRef) * (nres - (j + 1)));
                        nres -= 2;
                        j -= 2;
                    }
                }
            }
            if (res[nres - 1] != ag->targetRef) {
                // Short of the target: aim at the nearest point of the last polygon.
                float nearest[3];
                status = _query->closestPointOnPoly(res[nres - 1], targetPos, nearest, nullptr);
                if (dtStatusSucceed(status))
                    dtVcopy(targetPos, nearest);
                else
                    valid = false;
            }
        }
        if (valid) {
            ag->corridor.setCorridor(targetPos, res, nres);
            ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        } else {
            ag->targetState = DT_CROWDAGENT_TARGET_FAILED;
        }
        ag->targetReplanTime = 0.0f;
    }
}

void NavCrowd::OptimizeTopology(float dt) {
    if (!_activeCount) return;
    constexpr float kOptTimeThreshold = 0.5f;  // seconds
    constexpr int kOptMaxAgents = 1;
    dtCrowdAgent* queue[kOptMaxAgents];
    int nqueue = 0;
    for (int i = 0; i < _activeCount; ++i) {
        dtCrowdAgent* ag = _active[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING || Idle(*ag) ||
            (ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) == 0)
            continue;
        ag->topologyOptTime += dt;
        if (ag->topologyOptTime >= kOptTimeThreshold)
            nqueue = AddByLongestWait(&dtCrowdAgent::topologyOptTime, ag, queue, nqueue, kOptMaxAgents);
    }
    for (int i = 0; i < nqueue; ++i) {
        queue[i]->corridor.optimizePathTopology(_query, &_filter);
        queue[i]->topologyOptTime = 0;
    }
}

// With a query range of zero an agent's neighbours are the agents standing on its very spot.
// Such a spot is rare (agents put down on one point), so the grid Detour files every agent in
// for the search is filled only in an update that has one, and searched only for the agents on it.
void NavCrowd::FindNeighbours() {
    for (int i = 0; i < _activeCount; ++i)
        if (_active[i]->state == DT_CROWDAGENT_STATE_WALKING) _active[i]->nneis = 0;
    if (!AnyOnOneSpot()) return;
    _grid->clear();
    for (int i = 0; i < _activeCount; ++i) {
        const float* p = _active[i]->npos;
        const float r = _active[i]->params.radius;
        _grid->addItem(static_cast<unsigned short>(i), p[0] - r, p[2] - r, p[0] + r, p[2] + r);
    }
    for (int i = 0; i < _activeCount; ++i) {
        dtCrowdAgent* ag = _active[i];
        if (ag->state == DT_CROWDAGENT_STATE_WALKING && _onSpot[i]) GatherNeighbours(*ag);
    }
}

// Marks the agents that may share their spot with another; true if any does. Sorted by x, each
// agent compares only with those following it within kOneSpot.
bool NavCrowd::AnyOnOneSpot() {
    bool finite = true;
    for (int i = 0; i < _activeCount; ++i) {
        _byX[i] = i;
        _onSpot[i] = false;
        finite = finite && std::isfinite(_active[i]->npos[0]) && std::isfinite(_active[i]->npos[2]);
    }
    if (!finite) {  // a lost position's differences square to no number: Detour takes it as near
        std::fill(_onSpot.get(), _onSpot.get() + _activeCount, true);
        return _activeCount > 0;
    }
    std::sort(_byX.get(), _byX.get() + _activeCount,
              [&](int a, int b) { return _active[a]->npos[0] < _active[b]->npos[0]; });
    bool any = false;
    for (int a = 0; a < _activeCount; ++a) {
        const float* p = _active[_byX[a]]->npos;
        for (int b = a + 1; b < _activeCount; ++b) {
            const float* q = _active[_byX[b]]->npos;
            if (q[0] - p[0] > kOneSpot) break;
            if (std::abs(q[2] - p[2]) > kOneSpot) continue;
            _onSpot[_byX[a]] = _onSpot[_byX[b]] = true;
            any = true;
        }
    }
    return any;
}

void NavCrowd::GatherNeighbours(dtCrowdAgent& ag) {
    constexpr float kRange = 0.0f;
    constexpr int kMaxIds = 32;
    const float* pos = ag.npos;
    unsigned short ids[kMaxIds];
    const int nids =
        _grid->queryItems(pos[0] - kRange, pos[2] - kRange, pos[0] + kRange, pos[2] + kRange, ids, kMaxIds);
    int n = 0;
    for (int i = 0; i < nids; ++i) {
        const dtCrowdAgent* other = _active[ids[i]];
        if (other == &ag) continue;
        float diff[3];
        dtVsub(diff, pos, other->npos);
        if (dtMathFabsf(diff[1]) >= (ag.params.height + other->params.height) / 2.0f) continue;
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        if (distSqr > dtSqr(kRange)) continue;
        n = AddNeighbour(ids[i], distSqr, ag.neis, n, DT_CROWDAGENT_MAX_NEIGHBOURS);
    }
    ag.nneis = n;
    for (int j = 0; j < ag.nneis; j++) ag.neis[j].idx = IndexOf(_active[ag.neis[j].idx]);
}

void NavCrowd::FindCorners() {
    for (int i = 0; i < _activeCount; ++i) {
        dtCrowdAgent* ag = _active[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING || Idle(*ag)) continue;
        ag->ncorners =
            FindCorridorCorners(*_portals, *_query, ag->corridor, _ends[IndexOf(ag)], ag->cornerVerts,
                                ag->cornerFlags, ag->cornerPolys, DT_CROWDAGENT_MAX_CORNERS);
        // A shortcut when the corner after the next is in sight.
        if ((ag->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && ag->ncorners > 0) {
            const float* target = &ag->cornerVerts[dtMin(1, ag->ncorners - 1) * 3];
            ag->corridor.optimizePathVisibility(target, ag->params.pathOptimizationRange, _query, &_filter);
        }
    }
}

// The wanted velocity: the one asked for, or toward the next corners at full speed, slowing
// within two radii of the end of the path. Agents neither separate nor avoid each other here, so
// the new velocity is the wanted one.
void NavCrowd::Steer() {
    for (int i = 0; i < _activeCount; ++i) {
        dtCrowdAgent* ag = _active[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState == DT_CROWDAGENT_TARGET_NONE)
            continue;
        float dvel[3] = {0, 0, 0};
        if (ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            dtVcopy(dvel, ag->targetPos);
            ag->desiredSpeed = dtVlen(ag->targetPos);
        } else {
            SmoothSteerDirection(ag, dvel);
            const float slowDownRadius = ag->params.radius * 2;
            const float speedScale = DistanceToGoal(ag, slowDownRadius) / slowDownRadius;
            ag->desiredSpeed = ag->params.maxSpeed;
            dtVscale(dvel, dvel, ag->desiredSpeed * speedScale);
        }
        dtVcopy(ag->dvel, dvel);
    }
    for (int i = 0; i < _activeCount; ++i)
        if (_active[i]->state == DT_CROWDAGENT_STATE_WALKING) dtVcopy(_active[i]->nvel, _active[i]->dvel);
}

// Agents on one spot are pushed apart, each to its side of its wanted direction.
void NavCrowd::Collide() {
    constexpr float kCollisionResolveFactor = 0.7f;
    for (int iter = 0; iter < 4; ++iter) {
        for (int i = 0; i < _activeCount; ++i) {
            dtCrowdAgent* ag = _active[i];
            const int idx0 = IndexOf(ag);
            if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
            dtVset(ag->disp, 0, 0, 0);
            float w = 0;
            for (int j = 0; j < ag->nneis; ++j) {
                const dtCrowdAgent* nei = &_agents[ag->neis[j].idx];
                const int idx1 = IndexOf(nei);
                float diff[3];
                dtVsub(diff, ag->npos, nei->npos);
                diff[1] = 0;
                float dist = dtVlenSqr(diff);
                if (dist > dtSqr(ag->params.radius + nei->params.radius)) continue;
                dist = dtMathSqrtf(dist);
                float pen = (ag->params.radius + nei->params.radius) - dist;
                if (dist < 0.0001f) {
                    if (idx0 > idx1)
                        dtVset(diff, -ag->dvel[2], 0, ag->dvel[0]);
                    else
                        dtVset(diff, ag->dvel[2], 0, -ag->dvel[0]);
                    pen = 0.01f;
                } else {
                    pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolveFactor;
                }
                dtVmad(ag->disp, ag->disp, diff, pen);
                w += 1.0f;
            }
            if (w > 0.0001f) {
                const float iw = 1.0f / w;
                dtVscale(ag->disp, ag->disp, iw);
            }
        }
        for (int i = 0; i < _activeCount; ++i) {
            dtCrowdAgent* ag = _active[i];
            if (ag->state == DT_CROWDAGENT_STATE_WALKING) dtVadd(ag->npos, ag->npos, ag->disp);
        }
    }
}

// Moves each agent along the mesh to where it went; one with no path keeps a corridor of the
// polygon it stands on.
void NavCrowd::MoveAlongMesh() {
    for (int i = 0; i < _activeCount; ++i) {
        dtCrowdAgent* ag = _active[i];
        if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        ag->corridor.movePosition(ag->npos, _query, &_filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
        if (Idle(*ag)) {
            ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
            ag->partial = false;
        }
    }
}

}  // namespace Engine
