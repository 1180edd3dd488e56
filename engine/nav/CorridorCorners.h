#pragma once
// Detour's corridor types: this header is for the navigation world's own sources only.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

namespace Engine {

/// Where a corridor's end lies in its last polygon, kept from one search for corners to the next:
/// the end and the polygon change only with a new path, and placing the end costs as much as
/// placing the start.
struct CorridorEnd {
    bool known = false;
    dtPolyRef polygon = 0;
    float target[3] = {};
    bool placed = false;  // the polygon is on the mesh; then `point` is the end within it
    float point[3] = {};
};

/// The first `maxCorners` corners of the straight path along `corridor` (flags and polygons as
/// Detour's findStraightPath gives them), those within 0.01 of its position left out: what
/// dtPathCorridor::findCorners finds, float for float, on a mesh without off-mesh links.
int FindCorridorCorners(const dtNavMesh& mesh, const dtNavMeshQuery& query, const dtPathCorridor& corridor,
                        CorridorEnd& end, float* verts, unsigned char* flags, dtPolyRef* polys,
                        int maxCorners);

}  // namespace Engine
