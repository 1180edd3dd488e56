#pragma once
// Detour's corridor types: this header is for the navigation world's own sources only.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <vector>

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

/// The portals of one mesh (the ends of the edge two neighbouring polygons share), each worked
/// out once: every agent's corners are found anew each frame, over the same few portals.
class NavPortals {
public:
    /// Room for every link of `mesh`, which must outlive this and stay as it is.
    explicit NavPortals(const dtNavMesh& mesh);
    /// The ends of the edge from polygon `from` into `to`; false when they are not neighbours.
    bool Find(dtPolyRef from, dtPolyRef to, float* left, float* right);

private:
    struct Portal {
        dtPolyRef from = 0;  // 0: a free place
        dtPolyRef to = 0;
        float left[3] = {};
        float right[3] = {};
    };
    const dtNavMesh& _mesh;
    std::vector<Portal> _portals;  // open addressing, at most half of them in use
    std::uint32_t _mask = 0;
    std::size_t _count = 0;
};

/// The first `maxCorners` corners of the straight path along `corridor` (flags and polygons as
/// Detour's findStraightPath gives them), those within 0.01 of its position left out: what
/// dtPathCorridor::findCorners finds, float for float, on a mesh without off-mesh links.
int FindCorridorCorners(NavPortals& portals, const dtNavMeshQuery& query, const dtPathCorridor& corridor,
                        CorridorEnd& end, float* verts, unsigned char* flags, dtPolyRef* polys,
                        int maxCorners);

}  // namespace Engine
