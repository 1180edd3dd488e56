#pragma once
#include "engine/render/CameraProjection.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

/// Fills every pixel nothing opaque covers with the sky gradient of the frame's environment.
/// Drawn after the opaque meshes so covered pixels are never shaded twice.
/// Needs a current GL context for its whole life.
class SkyPass {
public:
    SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    ~SkyPass();

    /// Draws the sky into the bound framebuffer, behind what is there.
    void Draw(const Environment& environment, const CameraProjection& camera, FrameStats& stats) const;

private:
    GlProgram _program;
    int _inverseViewProjection, _cameraPosition, _zenith, _horizon, _ground;
    // Core GL draws only with a vertex array bound, even one without attributes.
    unsigned _vertexArray = 0;
};

}  // namespace Engine
