#pragma once
#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace Engine {

/// Raised when a font file cannot be loaded; the message names the file and the reason.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One glyph of laid-out text, in text space: units of the requested size, +y up.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvTopLeft;
    glm::vec2 uvBottomRight;
};

/// A typeface rasterised once into a GlyphAtlas at a base pixel size and drawn at any size by
/// scaling. Holds Latin-1 and a few common symbols; other characters show as '?'.
/// Needs no GL, so text can be measured without a renderer.
class Font {
public:
    /// Loads the font file at `path`, rasterising its glyphs `pixelSize` pixels to the em into `atlas`.
    /// Throws FontError.
    static std::unique_ptr<Font> Load(const std::string& path, int pixelSize, GlyphAtlas& atlas);

    /// Distance between the baselines of two lines of text `size` units to the em.
    float GetLineHeight(float size) const { return _lineHeight * size / _pixelSize; }
    /// Width and height of the box around `utf8` at `size`: the widest line, and from the top
    /// line's ascender to the bottom line's descender. Lines break at '\n'.
    glm::vec2 Measure(std::string_view utf8, float size) const;
    /// Appends the glyphs of `utf8` at `size` to `quads`, placed so that `pivot` of its box, from
    /// (0, 0) bottom-left to (1, 1) top-right, is at the origin. Each line is aligned within the
    /// box by pivot.x (0 left, 0.5 centred, 1 right).
    void Layout(std::string_view utf8, float size, glm::vec2 pivot, std::vector<GlyphQuad>& quads) const;

private:
    struct Glyph {
        bool present = false;
        /// From the pen position on the baseline to the bitmap's bottom-left corner, in base pixels.
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
        float advance = 0.0f;
        GlyphAtlas::Region region;
    };

    Font() = default;
    const Glyph& Find(char32_t codepoint) const;
    // Width of one line in base pixels.
    float LineWidth(std::string_view utf8) const;

    float _pixelSize = 1.0f;
    float _ascender = 0.0f;
    float _descender = 0.0f;
    float _lineHeight = 0.0f;
    std::array<Glyph, 256> _latin1{};
    std::unordered_map<char32_t, Glyph> _symbols;
};

}  // namespace Engine
