#pragma once
#include <cstddef>
#include <memory>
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

    // A program drawing the quads, and the uniforms both have.
    struct Quads {
        Quads(const char* name, const char* vertexSource, const char* fragmentSource);
        GlProgram program;
        int viewProjection, atlasSampler;
    };
    // World sprites are fogged.
    struct WorldQuads : Quads {
        WorldQuads();
        FogUniforms fog;
    };

    Quads _screen;
    std::unique_ptr<WorldQuads> _world;  // made with the first world sprite
    unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0, _atlasTexture = 0;
    std::size_t _quadCapacity = 0;
};

}  // namespace Engine
