#pragma once
// Boxes for baking navigation meshes in tests and benchmarks.
#include "engine/nav/NavMeshBuilder.h"

namespace Testing {

/// The box of `size` around `center`, along the world's axes.
inline Engine::NavBox AlignedBox(const Engine::Vector3& center, const Engine::Vector3& size) {
    Engine::NavBox box;
    for (int i = 0; i < 8; ++i)
        box.corners[i] = center + size * Engine::Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                                         (i & 4) ? 0.5f : -0.5f);
    return box;
}

}  // namespace Testing
