#pragma once
#include <cstdint>

namespace Engine {

/// What the renderer sent to the GPU for the last frame, every pass counted.
struct FrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;

    /// Counts one draw call of `trianglesPerInstance` triangles, `instanceCount` times.
    void CountDraw(std::int64_t trianglesPerInstance, int instanceCount = 1) {
        ++drawCalls;
        triangles += trianglesPerInstance * instanceCount;
    }
};

}  // namespace Engine
