#pragma once
#include <memory>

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

    // The programs and the shadow map, made by the first Prepare that has meshes to draw: a frame
    // of interface alone (the first one) compiles none of them.
    struct Programs {
        explicit Programs(int shadowMapSize);
        ShadowMap shadowMap;
        GlProgram lit;
        FogUniforms litFog;
        int viewProjection, lightViewProjection, normalOffset, shadowMapSampler, shadowTexel, shadowStrength,
            lightDirection, lightColor, ambientSky, ambientGround;
        GlProgram depth;
        int depthLightViewProjection;
    };
    Programs& Ready();

    InstanceBatches _batches;
    int _shadowMapSize;
    std::unique_ptr<Programs> _programs;
    ShadowProjection _shadow;
    bool _shadowsDrawn = false;
    unsigned _instanceBuffer = 0;
};

}  // namespace Engine
