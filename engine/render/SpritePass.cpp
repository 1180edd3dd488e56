/*
 * Uploads the glyph atlas with its mipmaps once, then draws sprite batches with one indexed call
 * each. The world and the screen have separate programs but share the atlas, the vertex array and
 * the buffers, so each Draw replaces the vertices of the one before. ReserveQuads keeps an index
 * buffer long enough for the largest batch so far. Draw sets the depth, culling and blend state it
 * needs, and its blending expects the premultiplied colours that the sprite shaders write.
 */
#include "engine/render/SpritePass.h"

#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>
#include <cstdint>
#include <vector>

#include "engine/render/Mipmaps.h"
#include "engine/render/Shaders.h"

namespace Engine {
namespace {
// The sampler uniform and the texture binding must name the same unit, so both use this constant.
constexpr int AtlasTextureUnit = 1;
}

SpritePass::Quads::Quads(const char* name, const char* vertexSource, const char* fragmentSource)
    : program(name, vertexSource, fragmentSource),
      viewProjection(program.Uniform("uViewProjection")),
      atlasSampler(program.Uniform("uAtlas")) {}

SpritePass::WorldQuads::WorldQuads()
    : Quads("world sprite", Shaders::SpriteVertex, Shaders::SpriteFragment), fog(program) {}

SpritePass::SpritePass(const GlyphAtlas& atlas) : _screen("screen sprite", Shaders::ScreenVertex, Shaders::ScreenFragment) {
    glGenTextures(1, &_atlasTexture);
    glActiveTexture(GL_TEXTURE0 + AtlasTextureUnit);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    // Rows are packed bytes. With GL's default alignment of 4, a row 6 texels wide would be read
    // as 8 bytes and the image would skew; the narrow mip levels need this as well.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const glm::ivec2 size = atlas.GetSize();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.GetPixels().data());
    // Mipmaps keep small, far text smooth; glyphs are padded so levels do not bleed much. They
    // are built here, once: a software driver's glGenerateMipmap takes a quarter of start-up.
    std::vector<std::uint8_t> above, level;
    const std::uint8_t* source = atlas.GetPixels().data();
    int levelIndex = 0;
    // Runs down to 1 x 1, because a mipmapped filter needs the complete chain. A 4 x 1 image gives
    // 2 x 1 and then 1 x 1.
    for (glm::ivec2 at = size; at.x > 1 || at.y > 1;) {
        HalveR8(source, at.x, at.y, level);
        // Halving rounds down as GL's level sizes do, and the side that reaches 1 first stays
        // there.
        at = glm::max(at / 2, glm::ivec2(1));
        glTexImage2D(GL_TEXTURE_2D, ++levelIndex, GL_R8, at.x, at.y, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
        // The level just made becomes the source of the next, while the other buffer is free to be
        // written. The pointer is taken again because the swap changed which storage holds it.
        above.swap(level);
        source = above.data();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalized, so byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    // The vertex array remembers this binding, so it has to be made while the array is bound. The
    // GL_ARRAY_BUFFER binding is not remembered, and Draw binds that one again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
    ReserveQuads(1024);
}

SpritePass::~SpritePass() {
    glDeleteTextures(1, &_atlasTexture);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void SpritePass::ReserveQuads(std::size_t quads) {
    if (quads <= _quadCapacity) return;
    // At least doubling keeps rebuilds rare as batches grow: from 1024, a batch of 1500 reserves
    // 2048 and one of 5000 reserves 5000.
    _quadCapacity = std::max(quads, _quadCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(_quadCapacity * 6);
    for (std::uint32_t quad = 0; quad < _quadCapacity; ++quad) {
        const std::uint32_t first = quad * 4;
        // Two triangles share the diagonal from bottom-left to top-right; quad 1 gets 4, 5, 6 and
        // 4, 6, 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // Binding the vertex array also selects its index buffer, the one the upload below fills.
    glBindVertexArray(_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void SpritePass::Draw(const SpriteBatch& batch, const glm::mat4& viewProjection,
                      const Environment& environment, const glm::vec3& cameraPosition, bool inWorld,
                      FrameStats& stats) {
    const std::size_t quads = batch.GetQuadCount();
    if (quads == 0) return;
    ReserveQuads(quads);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Allocates new storage on each call, so the driver need not wait for an earlier draw that
    // still reads the old vertices.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.GetVertices().size() * sizeof(SpriteVertex)),
                 batch.GetVertices().data(), GL_STREAM_DRAW);
    // The world's program is made with the first world sprite: the screen's needs no fog.
    if (inWorld && !_world) _world = std::make_unique<WorldQuads>();
    const Quads& quadsProgram = inWorld ? *_world : _screen;
    // Uniform calls write to the program in use, so this comes before them.
    quadsProgram.program.Use();
    glUniformMatrix4fv(quadsProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(quadsProgram.atlasSampler, AtlasTextureUnit);
    if (inWorld) _world->fog.Set(environment, cameraPosition, true);
    glActiveTexture(GL_TEXTURE0 + AtlasTextureUnit);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    if (inWorld) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // World sprites are hidden by nearer geometry but leave no depth themselves, so a translucent
    // one does not cut out those drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colour comes premultiplied: one factor pair for colour and alpha alike, which
    // a software driver builds into far less code than separate ones.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    // Counts triangles, two for each quad.
    stats.CountDraw(std::int64_t(quads) * 2);
    // Depth writes come back on because a depth clear obeys the mask too. The depth test and
    // culling stay as set above.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace Engine
