#pragma once
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/render/FrameStats.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SpriteBatch.h"

namespace Engine {

/// Draws a SpriteBatch, blended, with the glyph atlas as its texture: one draw call per batch.
/// Needs a current GL context for its whole life.
class SpritePass {
public:
    /// Uploads the atlas as it is now.
    explicit SpritePass(const GlyphAtlas& atlas);
    SpritePass(const SpritePass&) = delete;
    SpritePass& operator=(const SpritePass&) = delete;
    ~SpritePass();

    /// Draws the batch's quads into the bound framebuffer. World sprites are depth tested against
    /// the scene and fogged; screen sprites (`inWorld` false) are drawn over everything.
    void Draw(const SpriteBatch& batch, const glm::mat4& viewProjection, const Environment& environment,
              const glm::vec3& cameraPosition, bool inWorld, FrameStats& stats);

private:
    // Makes the index buffer hold at least `quads` quads.
    void ReserveQuads(std::size_t quads);

    GlProgram _program;
    FogUniforms _fog;
    int _viewProjection, _atlasSampler;
    unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0, _atlasTexture = 0;
    std::size_t _quadCapacity = 0;
};

}  // namespace Engine
