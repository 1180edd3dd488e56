#pragma once
#include <array>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavSettings.h"

namespace Engine {

/// A box in world space, by its eight corners (corner i has +x when bit 0 is set, +y for
/// bit 1, +z for bit 2, in the box's own axes).
struct NavBox {
    std::array<Vector3, 8> corners;
};

/// A baked navigation mesh, in the form the navigation world loads: it owns the bytes until the
/// world takes them over.
class NavMeshData {
public:
    NavMeshData() = default;
    NavMeshData(unsigned char* bytes, int size) : _bytes(bytes), _size(size) {}
    NavMeshData(NavMeshData&& other) noexcept;
    NavMeshData& operator=(NavMeshData&& other) noexcept;
    ~NavMeshData();

    bool IsEmpty() const { return _bytes == nullptr; }
    int GetSize() const { return _size; }
    /// Hands the bytes over to a new owner, which frees them.
    unsigned char* Release();

private:
    unsigned char* _bytes = nullptr;
    int _size = 0;
};

/// What a build produced: the mesh, or why there is none (empty when nothing is walkable).
struct NavMeshBuildResult {
    NavMeshData data;
    std::string error;
};

/// Builds a navigation mesh over the tops of the walkable boxes, with every obstacle box (and
/// the agent radius around it) cut out.
NavMeshBuildResult BuildNavMesh(std::span<const NavBox> walkable, std::span<const NavBox> obstacles,
                                const NavSettings& settings);

}  // namespace Engine
