/*
 * Packs coverage blocks into one zero-filled image, row by row. Each Add continues from the cursor
 * the previous one left, and space is never given back.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {
constexpr int Padding = 2;
}

GlyphAtlas::GlyphAtlas(glm::ivec2 size) : _size(size), _pixels(std::size_t(size.x) * size.y, 0) {}

GlyphAtlas::Region GlyphAtlas::Add(glm::ivec2 size, const std::uint8_t* pixels, int pitch) {
    // Padding goes on both sides: a 10 x 12 block takes up 14 x 16, and neighbours in a row end up
    // 4 pixels apart.
    const glm::ivec2 padded = size + 2 * Padding;
    if (padded.x > _size.x)
        throw std::length_error("a block " + std::to_string(size.x) + " wide does not fit the atlas");
    if (_cursor.x + padded.x > _size.x) {
        _cursor = {0, _cursor.y + _rowHeight};
        _rowHeight = 0;
    }
    // Checked before copying, so a full atlas keeps its pixels unchanged.
    if (_cursor.y + padded.y > _size.y) throw std::length_error("the glyph atlas is full");
    const glm::ivec2 at = _cursor + Padding;
    for (int row = 0; row < size.y; ++row)
        std::memcpy(&_pixels[std::size_t(at.y + row) * _size.x + at.x], pixels + std::size_t(row) * pitch,
                    std::size_t(size.x));
    _cursor.x += padded.x;
    // The tallest block sets where the next row starts.
    _rowHeight = std::max(_rowHeight, padded.y);
    const glm::vec2 atlasSize(_size);
    return {at, size, glm::vec2(at) / atlasSize, glm::vec2(at + size) / atlasSize};
}

}  // namespace Engine
