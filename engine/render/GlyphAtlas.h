#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {

/// One 8-bit coverage texture holding every glyph and sprite shape the renderer draws, so text,
/// particles, trails and rectangles all share one texture and one draw call.
/// Pixels are stored top row first; texture coordinate v = 0 is the top row.
class GlyphAtlas {
public:
    /// A block placed in the atlas.
    struct Region {
        glm::ivec2 pixelMin{0};
        glm::ivec2 size{0};
        /// Texture coordinates of the block's top-left and bottom-right corners.
        glm::vec2 uvTopLeft{0.0f};
        glm::vec2 uvBottomRight{0.0f};
    };

    explicit GlyphAtlas(glm::ivec2 size = {1024, 1024});

    /// Copies a block of coverage (`pitch` bytes a row, top row first) into free space, with a
    /// clear border around it so filtering never bleeds between blocks. Throws
    /// std::length_error when the atlas is full.
    Region Add(glm::ivec2 size, const std::uint8_t* pixels, int pitch);

    glm::ivec2 GetSize() const { return _size; }
    const std::vector<std::uint8_t>& GetPixels() const { return _pixels; }

private:
    glm::ivec2 _size;
    std::vector<std::uint8_t> _pixels;
    // Shelf packing: blocks fill a row left to right; a block that does not fit opens a new row.
    glm::ivec2 _cursor{0};
    int _rowHeight = 0;
};

}  // namespace Engine
