#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/CameraProjection.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

/// A corner of a textured, coloured quad; the texture is the glyph atlas.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 color;
};

/// Where the non-glyph shapes sit in the atlas.
struct SpriteShapes {
    /// A texel of full coverage, for solid rectangles and ribbons.
    glm::vec2 solidUv{0.0f};
    /// A round spot with a soft edge, for particles.
    GlyphAtlas::Region disc;
    /// A solid disc with a crisp, anti-aliased rim: its quarters are rounded corners.
    GlyphAtlas::Region round;
};

/// A screen rectangle that hides everything drawn before it: opaque, square-cornered, filled and
/// over the whole screen, as a menu or a notice in front of the world is.
struct ScreenCover {
    /// Its place among the frame's screen elements.
    std::size_t index;
    /// The colour its pixels get.
    glm::u8vec4 color;
};

/// The last ScreenCover among `elements` on a screen of `size` pixels, if there is one.
std::optional<ScreenCover> FindScreenCover(std::span<const ScreenElement> elements, glm::vec2 size);

/// Turns a frame's particles, trails and text into quads of one vertex format, in drawing order,
/// so each of the world and the screen layer is a single draw. Keeps its buffers between frames.
class SpriteBatch {
public:
    void Clear() { _vertices.clear(); }
    /// Appends trails, then particles, then labels, facing the camera, in world space.
    void AddWorldSprites(const RenderFrame& frame, const CameraProjection& camera, const Font& font,
                         const SpriteShapes& shapes);
    /// Appends the screen rectangles and texts from the `first` on, in their order, in pixels (z = 0).
    void AddScreenElements(const RenderFrame& frame, const Font& font, const SpriteShapes& shapes,
                           std::size_t first = 0);

    /// Four vertices per quad: bottom-left, bottom-right, top-right, top-left.
    const std::vector<SpriteVertex>& GetVertices() const { return _vertices; }
    std::size_t GetQuadCount() const { return _vertices.size() / 4; }

private:
    void AddQuad(const glm::vec3& bottomLeft, const glm::vec3& bottomRight, const glm::vec3& topRight,
                 const glm::vec3& topLeft, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::u8vec4 color);
    // Appends a solid rectangle from `min` to `max` (pixels), its corners rounded to `radius`.
    void AddRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const SpriteShapes& shapes, glm::u8vec4 color);
    // Appends laid-out glyphs, mapping text space onto the plane spanned by `right` and `up` at `origin`.
    void AddGlyphs(const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up, glm::u8vec4 color);

    std::vector<SpriteVertex> _vertices;
    std::vector<GlyphQuad> _glyphs;
};

}  // namespace Engine
