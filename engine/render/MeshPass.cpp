/*
 * Turns a frame's draw items into instanced draws. Prepare() has to come first: it builds the
 * batches, creates the programs if there is anything to draw, and uploads all instances into one
 * buffer that the later passes index by batch. DrawShadows() then fits and fills the shadow map,
 * and leaves behind the light projection and a flag that the lit passes read, so it precedes them.
 * DrawOpaque() and DrawBlended() differ only in depth and blend state and share DrawLit(); opaque
 * goes first so that its depth hides blended items behind it.
 */
#include "engine/render/MeshPass.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "engine/render/Shaders.h"

namespace Engine {
namespace {

// The sampler uniform and the texture binding in DrawLit() must name the same unit.
constexpr int ShadowTextureUnit = 0;

// Normalising a zero vector would give NaN, so a light without direction shines straight down.
// Shadows and lighting both take their direction from here and so agree.
glm::vec3 LightDirection(const Environment& environment) {
    const glm::vec3 direction = environment.light.direction;
    return glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0, -1, 0);
}

}  // namespace

// Looks up the uniform locations once, so that drawing does no lookups by name. Members are
// initialised in declaration order, so each program has to be declared before the locations taken
// from it.
MeshPass::Programs::Programs(int shadowMapSize)
    : shadowMap(shadowMapSize),
      lit("mesh", Shaders::MeshVertex, Shaders::MeshFragment),
      litFog(lit),
      viewProjection(lit.Uniform("uViewProjection")),
      lightViewProjection(lit.Uniform("uLightViewProjection")),
      normalOffset(lit.Uniform("uNormalOffset")),
      shadowMapSampler(lit.Uniform("uShadowMap")),
      shadowTexel(lit.Uniform("uShadowTexel")),
      shadowStrength(lit.Uniform("uShadowStrength")),
      lightDirection(lit.Uniform("uLightDirection")),
      lightColor(lit.Uniform("uLightColor")),
      ambientSky(lit.Uniform("uAmbientSky")),
      ambientGround(lit.Uniform("uAmbientGround")),
      depth("shadow", Shaders::ShadowVertex, Shaders::ShadowFragment),
      depthLightViewProjection(depth.Uniform("uLightViewProjection")) {}

// Only the instance buffer is made here; the size is kept for Ready(), which builds the shadow map
// later.
MeshPass::MeshPass(int shadowMapSize) : _shadowMapSize(shadowMapSize) { glGenBuffers(1, &_instanceBuffer); }

MeshPass::Programs& MeshPass::Ready() {
    if (!_programs) _programs = std::make_unique<Programs>(_shadowMapSize);
    return *_programs;
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &_instanceBuffer); }

void MeshPass::Prepare(const RenderFrame& frame, const CameraProjection& camera, const MeshLibrary& meshes) {
    _batches.Build(frame.GetItems(), meshes.GetIds(), camera.GetView().position, camera.Forward());
    // Made here, before any pass binds its framebuffer: making them binds their own.
    if (!_batches.GetOpaque().empty() || !_batches.GetBlended().empty()) Ready();
    // The upload keeps batch order, so a batch's first is also its record index in the buffer.
    const std::vector<InstanceData>& instances = _batches.GetInstances();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A fresh store each frame lets the driver keep drawing from last frame's without waiting.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
}

// Returns the largest float when nothing casts, which DrawShadows() reads as no casters. Blended
// batches are not looked at, as they cast no shadows.
float MeshPass::NearestCasterDepth(const glm::vec3& lightDirection, const MeshLibrary& meshes) const {
    float nearest = std::numeric_limits<float>::max();
    const std::vector<InstanceData>& instances = _batches.GetInstances();
    for (const InstanceBatch& batch : _batches.GetOpaque()) {
        const MeshLibrary::Entry& mesh = meshes.Get(batch.mesh);
        // Casters sit at the start of each run, so the loop stops at casterCount.
        for (std::uint32_t i = batch.first; i < batch.first + batch.casterCount; ++i) {
            const glm::mat4& model = instances[i].model;
            // The longest axis scales the radius, so uneven scaling does not make the sphere too
            // small: scale (1, 3, 2) and radius 0.5 give 1.5.
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.boundsCenter, 1.0f));
            nearest = std::min(nearest, DepthAlongLight(center, lightDirection) - mesh.boundsRadius * scale);
        }
    }
    return nearest;
}

// The count is passed separately because the shadow pass draws only the casters at the front of a
// run, while the lit passes draw all of it.
void MeshPass::DrawBatch(const InstanceBatch& batch, std::uint32_t count, const MeshLibrary& meshes,
                         FrameStats& stats) const {
    const MeshLibrary::Entry& mesh = meshes.Get(batch.mesh);
    // The batch is selected by byte offset, as the draw call itself names no first instance.
    meshes.BindInstances(batch.mesh, _instanceBuffer, std::size_t(batch.first) * sizeof(InstanceData));
    // A mirrored transform reverses the winding of every triangle.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    stats.CountDraw(mesh.indexCount / 3, int(count));
}

void MeshPass::DrawShadows(const RenderFrame& frame, const CameraProjection& camera,
                           const MeshLibrary& meshes, FrameStats& stats) {
    const DirectionalLight& light = frame.environment.light;
    const glm::vec3 direction = LightDirection(frame.environment);
    const float nearest = NearestCasterDepth(direction, meshes);
    // Set on every call, including when it returns early, so the lit passes never act on an
    // earlier frame's flag.
    _shadowsDrawn = light.shadowStrength > 0.0f && nearest != std::numeric_limits<float>::max();
    if (!_shadowsDrawn) return;
    // Programs exist here: a caster implies an opaque batch, and for that Prepare() has called
    // Ready().
    Programs& p = *_programs;
    _shadow = FitDirectionalShadow(camera, direction, light.shadowDistance, p.shadowMap.GetSize(), nearest);

    p.shadowMap.BeginRender();
    p.depth.Use();
    glUniformMatrix4fv(p.depthLightViewProjection, 1, GL_FALSE, glm::value_ptr(_shadow.viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides: thin and open meshes (planes, ribbons) must still cast.
    glDisable(GL_CULL_FACE);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that
    // surfaces do not shadow themselves. It is switched off again below so the lit passes draw at
    // true depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const InstanceBatch& batch : _batches.GetOpaque())
        if (batch.casterCount > 0) DrawBatch(batch, batch.casterCount, meshes, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::DrawLit(std::span<const InstanceBatch> batches, const RenderFrame& frame,
                       const CameraProjection& camera, const MeshLibrary& meshes, FrameStats& stats) {
    // Besides saving work, this protects the dereference below: the programs may not exist when a
    // frame has no batches.
    if (batches.empty()) return;
    Programs& p = *_programs;
    const Environment& environment = frame.environment;
    const DirectionalLight& light = environment.light;
    const glm::vec3 direction = LightDirection(environment);
    const glm::vec3 lightColor = light.color * light.intensity;
    p.lit.Use();
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.GetViewProjectionMatrix()));
    glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, glm::value_ptr(_shadow.viewProjection));
    // The offset follows the shadow map's resolution: a texel size of 0.04 gives 0.06.
    glUniform1f(p.normalOffset, _shadow.texelSize * 1.5f);
    glUniform1i(p.shadowMapSampler, ShadowTextureUnit);
    const float texel = 1.0f / float(p.shadowMap.GetSize());
    glUniform2f(p.shadowTexel, texel, texel);
    // Without shadows this frame, _shadow and the map may still hold an earlier frame's contents,
    // so the strength is sent as 0. Otherwise it is limited to 1, so 1.4 becomes 1.
    glUniform1f(p.shadowStrength, _shadowsDrawn ? std::clamp(light.shadowStrength, 0.0f, 1.0f) : 0.0f);
    glUniform3f(p.lightDirection, direction.x, direction.y, direction.z);
    glUniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(p.ambientSky, environment.ambientSky.r, environment.ambientSky.g, environment.ambientSky.b);
    glUniform3f(p.ambientGround, environment.ambientGround.r, environment.ambientGround.g,
                environment.ambientGround.b);
    p.litFog.Set(environment, camera.GetView().position, true);
    p.shadowMap.BindTexture(ShadowTextureUnit);
    // The shadow pass turns culling off, so it has to be turned on again here.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const InstanceBatch& batch : batches) DrawBatch(batch, batch.count, meshes, stats);
    // DrawBatch() leaves the winding of its last batch, which may be mirrored; clockwise is the
    // usual front.
    glFrontFace(GL_CW);
}

void MeshPass::DrawOpaque(const RenderFrame& frame, const CameraProjection& camera, const MeshLibrary& meshes,
                          FrameStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawLit(_batches.GetOpaque(), frame, camera, meshes, stats);
}

void MeshPass::DrawBlended(const RenderFrame& frame, const CameraProjection& camera,
                           const MeshLibrary& meshes, FrameStats& stats) {
    if (_batches.GetBlended().empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Blended items are tested against opaque depth but write none, so they do not cut out one
    // another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawLit(_batches.GetBlended(), frame, camera, meshes, stats);
    // Depth clears obey the mask too, so writing is turned back on.
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
