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
// The string pulling below is that of Detour's dtNavMeshQuery::findStraightPath and
// dtPathCorridor::findCorners (Mikko Mononen, zlib licence), kept to the same float operations
// in the same order, for a path asked for no crossings on a mesh without off-mesh links.
#include "engine/nav/CorridorCorners.h"

#include <DetourCommon.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Engine {

namespace {

// Corners nearer than this to the corridor's position are passed already.
constexpr float kMinTargetDistance = 0.01f;
// A start this near the first portal has crossed it.
constexpr float kPortalReached = 0.001f;

struct Corners {
    float* verts;
    unsigned char* flags;
    dtPolyRef* polys;
    int max;
    int count = 0;

    // Appends a corner, or gives the last one the new flags and polygon when it repeats it;
    // false once the corners are full or the end is reached.
    bool Append(const float* pos, unsigned char flag, dtPolyRef ref) {
        if (count > 0 && dtVequal(&verts[(count - 1) * 3], pos)) {
            flags[count - 1] = flag;
            polys[count - 1] = ref;
            return true;
        }
        dtVcopy(&verts[count * 3], pos);
        flags[count] = flag;
        polys[count] = ref;
        ++count;
        return count < max && flag != DT_STRAIGHTPATH_END;
    }
};

// The ends of the edge shared by two neighbouring polygons; false when they are not neighbours.
bool PortalPoints(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to, float* left, float* right) {
    const dtMeshTile* fromTile = nullptr;
    const dtPoly* fromPoly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &fromTile, &fromPoly))) return false;
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly))) return false;
    const dtLink* link = nullptr;
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next) {
        if (fromTile->links[i].ref == to) {
            link = &fromTile->links[i];
            break;
        }
    }
    if (!link) return false;
    const int v0 = fromPoly->verts[link->edge];
    const int v1 = fromPoly->verts[(link->edge + 1) % static_cast<int>(fromPoly->vertCount)];
    dtVcopy(left, &fromTile->verts[v0 * 3]);
    dtVcopy(right, &fromTile->verts[v1 * 3]);
    // A portal on a tile's border spans only the part of the edge the neighbour shares.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        const float s = 1.0f / 255.0f;
        const float tmin = link->bmin * s;
        const float tmax = link->bmax * s;
        dtVlerp(left, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmin);
        dtVlerp(right, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmax);
    }
    return true;
}

std::uint32_t PortalHash(dtPolyRef from, dtPolyRef to) { return from * 0x9E3779B1u ^ to * 0x85EBCA77u; }

}  // namespace

NavPortals::NavPortals(const dtNavMesh& mesh) : _mesh(mesh) {
    std::size_t links = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile->header) links += static_cast<std::size_t>(tile->header->maxLinkCount);
    }
    _portals.resize(std::bit_ceil(std::max<std::size_t>(16, 2 * links)));
    _mask = static_cast<std::uint32_t>(_portals.size() - 1);
}

bool NavPortals::Find(dtPolyRef from, dtPolyRef to, float* left, float* right) {
    std::uint32_t place = PortalHash(from, to) & _mask;
    for (; _portals[place].from; place = (place + 1) & _mask) {
        const Portal& portal = _portals[place];
        if (portal.from == from && portal.to == to) {
            dtVcopy(left, portal.left);
            dtVcopy(right, portal.right);
            return true;
        }
    }
    if (!PortalPoints(_mesh, from, to, left, right)) return false;
    if (2 * (_count + 1) <= _portals.size()) {
        Portal& portal = _portals[place];
        portal.from = from;
        portal.to = to;
        dtVcopy(portal.left, left);
        dtVcopy(portal.right, right);
        ++_count;
    }
    return true;
}

namespace {

bool PlaceEnd(const dtNavMeshQuery& query, CorridorEnd& end, dtPolyRef polygon, const float* target,
              float* point) {
    if (!end.known || end.polygon != polygon || std::memcmp(end.target, target, sizeof(end.target)) != 0) {
        end.known = true;
        end.polygon = polygon;
        dtVcopy(end.target, target);
        end.placed = !dtStatusFailed(query.closestPointOnPolyBoundary(polygon, target, end.point));
    }
    dtVcopy(point, end.point);
    return end.placed;
}

// The funnel: the straight path from `startPos` along `path` to `endPos`, into `corners`.
void PullString(NavPortals& portals, const dtNavMeshQuery& query, CorridorEnd& end, const float* startPos,
                const float* endPos, const dtPolyRef* path, const int pathSize, Corners& corners) {
    if (!dtVisfinite(startPos) || !dtVisfinite(endPos) || pathSize <= 0 || !path[0]) return;
    float closestStartPos[3];
    if (dtStatusFailed(query.closestPointOnPolyBoundary(path[0], startPos, closestStartPos))) return;
    float closestEndPos[3];
    if (!PlaceEnd(query, end, path[pathSize - 1], endPos, closestEndPos)) return;
    if (!corners.Append(closestStartPos, DT_STRAIGHTPATH_START, path[0])) return;

    if (pathSize > 1) {
        float portalApex[3], portalLeft[3], portalRight[3];
        dtVcopy(portalApex, closestStartPos);
        dtVcopy(portalLeft, portalApex);
        dtVcopy(portalRight, portalApex);
        int apexIndex = 0;
        int leftIndex = 0;
        int rightIndex = 0;
        dtPolyRef leftPolyRef = path[0];
        dtPolyRef rightPolyRef = path[0];
        // The funnel turns at the corner of one side: its next corner, and the apex from there on.
        const auto turnAt = [&](const float* corner, int index, dtPolyRef ref) {
            dtVcopy(portalApex, corner);
            apexIndex = index;
            if (!corners.Append(portalApex, !ref ? DT_STRAIGHTPATH_END : 0, ref)) return false;
            dtVcopy(portalLeft, portalApex);
            dtVcopy(portalRight, portalApex);
            leftIndex = apexIndex;
            rightIndex = apexIndex;
            return true;
        };

        for (int i = 0; i < pathSize; ++i) {
            float left[3], right[3];
            if (i + 1 < pathSize) {
                if (!portals.Find(path[i], path[i + 1], left, right)) {
                    // The path breaks off here: it ends at the point of this polygon nearest the end.
                    if (dtStatusFailed(query.closestPointOnPolyBoundary(path[i], endPos, closestEndPos)))
                        return;
                    corners.Append(closestEndPos, 0, path[i]);
                    return;
                }
                if (i == 0) {
                    float t;
                    if (dtDistancePtSegSqr2D(portalApex, left, right, t) < dtSqr(kPortalReached)) continue;
                }
            } else {
                dtVcopy(left, closestEndPos);
                dtVcopy(right, closestEndPos);
            }

            // The right side narrows the funnel, or crosses the left one: its corner is the next.
            if (dtTriArea2D(portalApex, portalRight, right) <= 0.0f) {
                if (dtVequal(portalApex, portalRight) || dtTriArea2D(portalApex, portalLeft, right) > 0.0f) {
                    dtVcopy(portalRight, right);
                    rightPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    rightIndex = i;
                } else {
                    if (!turnAt(portalLeft, leftIndex, leftPolyRef)) return;
                    i = apexIndex;
                    continue;
                }
            }
            // The same for the left side.
            if (dtTriArea2D(portalApex, portalLeft, left) >= 0.0f) {
                if (dtVequal(portalApex, portalLeft) || dtTriArea2D(portalApex, portalRight, left) < 0.0f) {
                    dtVcopy(portalLeft, left);
                    leftPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    leftIndex = i;
                } else {
                    if (!turnAt(portalRight, rightIndex, rightPolyRef)) return;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    corners.Append(closestEndPos, DT_STRAIGHTPATH_END, 0);
}

}  // namespace

int FindCorridorCorners(NavPortals& portals, const dtNavMeshQuery& query, const dtPathCorridor& corridor,
                        CorridorEnd& end, float* verts, unsigned char* flags, dtPolyRef* polys,
                        int maxCorners) {
    Corners corners{verts, flags, polys, maxCorners};
    if (maxCorners <= 0) return 0;
    const float* position = corridor.getPos();
    PullString(portals, query, end, position, corridor.getTarget(), corridor.getPath(),
               corridor.getPathCount(), corners);
    int count = corners.count;
    while (count) {
        if (dtVdist2DSqr(&verts[0], position) > dtSqr(kMinTargetDistance)) break;
        count--;
        if (count) {
            std::memmove(flags, flags + 1, sizeof(unsigned char) * count);
            std::memmove(polys, polys + 1, sizeof(dtPolyRef) * count);
            std::memmove(verts, verts + 3, sizeof(float) * 3 * count);
        }
    }
    return count;
}

}  // namespace Engine
