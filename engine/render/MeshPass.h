#pragma once
#include "engine/render/CameraProjection.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ShadowMap.h"

namespace Engine {

/// Draws a frame's meshes: the shadow map from the light, then lit opaque instances, then blended
/// ones, one instanced draw call per batch. Needs a current GL context for its whole life.
class MeshPass {
public:
    explicit MeshPass(int shadowMapSize);
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    /// Batches the frame's items and uploads their instances.
    void Prepare(const RenderFrame& frame, const CameraProjection& camera, const MeshLibrary& meshes);
    /// Renders the shadow casters into the shadow map (leaves the shadow map's framebuffer bound).
    void DrawShadows(const RenderFrame& frame, const CameraProjection& camera, const MeshLibrary& meshes,
                     FrameStats& stats);
    /// Draws the opaque batches into the bound framebuffer.
    void DrawOpaque(const RenderFrame& frame, const CameraProjection& camera, const MeshLibrary& meshes,
                    FrameStats& stats);
    /// Draws the blended batches, far to near, over what is drawn.
    void DrawBlended(const RenderFrame& frame, const CameraProjection& camera, const MeshLibrary& meshes,
                     FrameStats& stats);

    const InstanceBatches& GetBatches() const { return _batches; }

private:
    // Nearest depth along the light of any shadow caster's bounding sphere.
    float NearestCasterDepth(const glm::vec3& lightDirection, const MeshLibrary& meshes) const;
    void DrawLit(std::span<const InstanceBatch> batches, const RenderFrame& frame,
                 const CameraProjection& camera, const MeshLibrary& meshes, FrameStats& stats);
    void DrawBatch(const InstanceBatch& batch, std::uint32_t count, const MeshLibrary& meshes,
                   FrameStats& stats) const;

    InstanceBatches _batches;
    ShadowMap _shadowMap;
    ShadowProjection _shadow;
    bool _shadowsDrawn = false;
    unsigned _instanceBuffer = 0;

    GlProgram _lit;
    FogUniforms _litFog;
    int _viewProjection, _lightViewProjection, _normalOffset, _shadowMapSampler, _shadowTexel,
        _shadowStrength, _lightDirection, _lightColor, _ambientSky, _ambientGround;
    GlProgram _depth;
    int _depthLightViewProjection;
};

}  // namespace Engine
