// Voxel bake of walkable and obstacle boxes into a single-tile Detour mesh, with Recast.
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

NavMeshData::NavMeshData(NavMeshData&& other) noexcept : _bytes(other._bytes), _size(other._size) {
    other._bytes = nullptr;
    other._size = 0;
}

NavMeshData& NavMeshData::operator=(NavMeshData&& other) noexcept {
    if (this != &other) {
        dtFree(_bytes);
        _bytes = other._bytes;
        _size = other._size;
        other._bytes = nullptr;
        other._size = 0;
    }
    return *this;
}

NavMeshData::~NavMeshData() { dtFree(_bytes); }

unsigned char* NavMeshData::Release() {
    unsigned char* bytes = _bytes;
    _bytes = nullptr;
    _size = 0;
    return bytes;
}

namespace {

// Polygon flag every walkable polygon carries; the crowd's default filter accepts it.
constexpr unsigned short kWalkFlag = 1;
// Beyond this many cells a side the field is almost certainly a mistake (a stray huge box or a
// tiny cell size) and the bake would take seconds and gigabytes.
constexpr int kMaxCellsPerSide = 4096;

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// The boxes as one indexed triangle soup, in Recast's layout.
struct TriangleSoup {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(areas.size()); }
};

struct BoxFace {
    int quad[4];  // corners in cyclic order
    int axis;     // 0 x, 1 y, 2 z
    float sign;   // outward along +axis or -axis
};
constexpr BoxFace kFaces[6] = {
    {{0, 2, 6, 4}, 0, -1}, {{1, 3, 7, 5}, 0, +1}, {{0, 1, 5, 4}, 1, -1},
    {{2, 3, 7, 6}, 1, +1}, {{0, 1, 3, 2}, 2, -1}, {{4, 5, 7, 6}, 2, +1},
};

// Recast takes a triangle's normal as (b - a) × (c - a) and marks it walkable when that points
// up enough; every face is wound to point out of its box. A face of a flat box (zero size
// along its axis) has no outside, so it goes in both ways round and the upward one counts.
void AddBox(const NavBox& box, unsigned char area, TriangleSoup& soup) {
    const int base = soup.VertexCount();
    for (const Vector3& c : box.corners) soup.vertices.insert(soup.vertices.end(), {c.x, c.y, c.z});
    const Vector3 axes[3] = {box.corners[1] - box.corners[0], box.corners[2] - box.corners[0],
                             box.corners[4] - box.corners[0]};
    auto addTriangle = [&](int a, int b, int c) {
        soup.triangles.insert(soup.triangles.end(), {base + a, base + b, base + c});
        soup.areas.push_back(area);
    };
    for (const BoxFace& face : kFaces) {
        const Vector3 outward = axes[face.axis] * face.sign;
        const bool flat = glm::dot(outward, outward) < 1e-12f;
        for (int half = 0; half < 2; ++half) {
            const int a = face.quad[0], b = face.quad[1 + half], c = face.quad[2 + half];
            const Vector3 normal =
                glm::cross(box.corners[b] - box.corners[a], box.corners[c] - box.corners[a]);
            if (flat) {
                addTriangle(a, b, c);
                addTriangle(a, c, b);
            } else if (glm::dot(normal, outward) >= 0) {
                addTriangle(a, b, c);
            } else {
                addTriangle(a, c, b);
            }
        }
    }
}

float Cross2(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The outline of a box seen from above (monotone-chain convex hull), as Recast's (x, y, z)
// vertices.
std::vector<float> Footprint(const NavBox& box) {
    std::vector<Vector2> points;
    for (const Vector3& c : box.corners) points.push_back({c.x, c.z});
    std::sort(points.begin(), points.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> vertices;
    for (const Vector2& p : hull) vertices.insert(vertices.end(), {p.x, 0.0f, p.y});
    return vertices;
}

void GrowBounds(const NavBox& box, Vector3& lo, Vector3& hi) {
    for (const Vector3& c : box.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
}

NavMeshBuildResult Failure(std::string what) { return {NavMeshData(), std::move(what)}; }

}  // namespace

NavMeshBuildResult BuildNavMesh(std::span<const NavBox> walkable, std::span<const NavBox> obstacles,
                                const NavSettings& settings) {
    if (walkable.empty()) return {};
    if (settings.cellSize <= 0 || settings.cellHeight <= 0)
        return Failure("navigation cell size and cell height must be positive");

    // The field spans the walkable boxes on the ground plane; upward it reaches every obstacle
    // and an agent's height above the highest floor.
    constexpr float inf = std::numeric_limits<float>::max();
    Vector3 lo(inf), hi(-inf);
    for (const NavBox& box : walkable) GrowBounds(box, lo, hi);
    Vector3 allLo = lo, allHi = hi;
    for (const NavBox& box : obstacles) GrowBounds(box, allLo, allHi);
    // Recast puts a floor at the top of the voxel its surface falls in. With the voxel layers
    // a hair above whole multiples of the cell height, a floor at such a height (0, 0.3, 1.5)
    // stays where it is instead of rising a layer by rounding.
    const float ch = settings.cellHeight;
    lo.y = std::floor(allLo.y / ch) * ch - ch + 0.01f * ch;
    hi.y = std::max(allHi.y, hi.y + settings.agentHeight) + ch;

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > kMaxCellsPerSide || cfg.height > kMaxCellsPerSide)
        return Failure("the walkable surfaces span " + std::to_string(cfg.width) + "x" +
                       std::to_string(cfg.height) + " cells, more than " + std::to_string(kMaxCellsPerSide) +
                       " a side: raise the cell size");
    if (cfg.width == 0 || cfg.height == 0) return Failure("the walkable surfaces have no area");

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Failure("out of memory for the navigation heightfield");

    // Walkable boxes count by slope (their tops); obstacles are solid and never walkable.
    TriangleSoup soup;
    for (const NavBox& box : walkable) AddBox(box, RC_NULL_AREA, soup);
    const int walkableTriangles = soup.TriangleCount();
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), soup.VertexCount(),
                            soup.triangles.data(), walkableTriangles, soup.areas.data());
    for (const NavBox& box : obstacles) AddBox(box, RC_NULL_AREA, soup);
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.VertexCount(), soup.triangles.data(),
                              soup.areas.data(), soup.TriangleCount(), *solid, cfg.walkableClimb))
        return Failure("rasterising the navigation surfaces failed");

    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return Failure("building the compact heightfield failed");
    solid.reset();

    // An obstacle no taller than a step would merge into the floor as walkable, so its
    // footprint is cut out as well; cutting before the erosion keeps agents a radius away.
    for (const NavBox& box : obstacles) {
        Vector3 boxLo(inf), boxHi(-inf);
        GrowBounds(box, boxLo, boxHi);
        const std::vector<float> outline = Footprint(box);
        if (outline.size() < 9) continue;
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3),
                             boxLo.y - settings.agentClimb, boxHi.y, RC_NULL_AREA, *compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return Failure("eroding the walkable area failed");
    if (!rcBuildDistanceField(&ctx, *compact)) return Failure("building the distance field failed");
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Failure("building the walkable regions failed");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Failure("tracing the walkable outlines failed");
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return Failure("building the navigation polygons failed");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return Failure("building the navigation height detail failed");
    if (polys->npolys == 0) return Failure("the walkable surfaces leave no room for an agent");
    // The detail pass lifts its heights by one cell for slack; agents would hover that high.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[3 * i + 1] -= cfg.ch;

    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) return Failure("packing the navigation mesh failed");
    return {NavMeshData(bytes, size), {}};
}

}  // namespace Engine
