/*
 * Rasterises a typeface into a shared atlas and turns UTF-8 text into textured quads. Loading
 * fills a table for codes below 256 and a map for the listed symbols, and closes FreeType again
 * before it returns. Measuring and layout then decode the text one code point at a time, look up
 * each glyph and add up advances in base pixels, scaling by size / _pixelSize only at the end.
 * Layout aligns lines inside the box that Measure reports, so both must split lines and take
 * widths in the same way.
 */
#include "engine/render/Font.h"

#include <ft2build.h>

#include <algorithm>
#include FT_FREETYPE_H

namespace Engine {
namespace {

// Characters beyond Latin-1 that game text is likely to use.
constexpr char32_t Symbols[] = {
    0x2022,                          // bullet
    0x2026,                          // ellipsis
    0x20AC,                          // euro sign
    0x2190, 0x2191, 0x2192, 0x2193,  // arrows
    0x2605,                          // star
    // Interface icons.
    0x2261,                          // identical to (rails)
    0x2302,                          // house
    0x256C,                          // box drawings double cross (tracks)
    0x261D,                          // pointing index
    0x265C,                          // rook (fences)
    0x25B2, 0x25B6,                  // triangles up and right
    0x2665,                          // heart
    0x266A,                          // eighth note (sound)
    0x2692, 0x2694, 0x2699,          // hammer and pick, crossed swords, gear
    0x26A1,                          // high voltage
    0x2714, 0x2716, 0x271A,          // check mark, cross, heavy plus
    0x2726,                          // four-pointed star
    0x2B06,                          // upwards arrow
    0xFFFD,                          // replacement character
};

// Reads one UTF-8 sequence at `i` and moves past it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The index moves on before anything is checked, so each call consumes at least one byte and
    // the loops over text end even on malformed input. The caller must pass an index inside the
    // text.
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra;
    char32_t codepoint;
    // The lead byte's high bits give the number of continuation bytes, and each of those adds six
    // bits. For 0xC3 0xA9 the lead leaves 3 and the next byte 0x29, so the result is (3 << 6) |
    // 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0)
        extra = 1, codepoint = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, codepoint = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, codepoint = lead & 0x07;
    else
        return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call starts on it and a
        // cut-off sequence does not swallow the character after it.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        codepoint = (codepoint << 6) | (byte(i++) & 0x3F);
    }
    return codepoint;
}

// Closes FreeType on every way out of Load, exceptions included. The face goes first, because
// closing the library also destroys its faces and would leave this pointer dangling.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeLibrary() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

}  // namespace

// Glyphs go into the atlas as they are rendered, so a throw part-way leaves the blocks already
// added in place.
std::unique_ptr<Font> Font::Load(const std::string& path, int pixelSize, GlyphAtlas& atlas) {
    FreeTypeLibrary ft;
    if (FT_Init_FreeType(&ft.library) != 0) throw FontError("cannot start FreeType to load " + path);
    if (const FT_Error error = FT_New_Face(ft.library, path.c_str(), 0, &ft.face); error != 0)
        throw FontError("cannot load the font " + path + ": " +
                        (FT_Error_String(error) ? FT_Error_String(error) : "not a font file"));
    if (FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(pixelSize)) != 0)
        throw FontError("the font " + path + " has no size of " + std::to_string(pixelSize) + " pixels");

    std::unique_ptr<Font> font(new Font());
    font->_pixelSize = float(pixelSize);
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    // FreeType gives these metrics in 1/64 pixel, so 1184 becomes 18.5. The descender is normally
    // negative, below the baseline, which is why heights subtract it.
    font->_ascender = float(metrics.ascender) / 64.0f;
    font->_descender = float(metrics.descender) / 64.0f;
    font->_lineHeight = float(metrics.height) / 64.0f;

    const auto loadGlyph = [&](char32_t codepoint) -> Glyph {
        Glyph glyph;
        // Index 0 is the font's own missing-glyph shape. Returning an absent glyph instead lets
        // Find fall back to '?'.
        if (FT_Get_Char_Index(ft.face, codepoint) == 0) return glyph;
        if (FT_Load_Char(ft.face, codepoint, FT_LOAD_RENDER) != 0) return glyph;
        const FT_GlyphSlot slot = ft.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.present = true;
        glyph.size = {float(bitmap.width), float(bitmap.rows)};
        // bitmap_top measures up from the baseline to the top row; taking off the rows gives the
        // bottom edge. A top of 10 with 14 rows gives -4, a glyph reaching below the baseline.
        glyph.offset = {float(slot->bitmap_left), float(slot->bitmap_top) - float(bitmap.rows)};
        glyph.advance = float(slot->advance.x) / 64.0f;
        // A space has an advance but no pixels. Its region stays empty, so Layout emits no quad
        // for it but still moves the pen.
        if (bitmap.width > 0 && bitmap.rows > 0)
            glyph.region = atlas.Add({int(bitmap.width), int(bitmap.rows)}, bitmap.buffer, bitmap.pitch);
        return glyph;
    };
    try {
        for (char32_t c = 32; c < 256; ++c)
            if (c < 127 || c >= 160) font->_latin1[c] = loadGlyph(c);
        for (char32_t c : Symbols)
            if (Glyph glyph = loadGlyph(c); glyph.present) font->_symbols.emplace(c, glyph);
    } catch (const std::length_error&) {
        throw FontError("the glyphs of " + path + " at " + std::to_string(pixelSize) +
                        " pixels do not fit the glyph atlas; choose a smaller size");
    }
    // Find returns '?' as its last resort without checking that it is present, so a font lacking
    // it is refused here.
    if (!font->_latin1['?'].present) throw FontError("the font " + path + " has no '?' glyph");
    return font;
}

const Font::Glyph& Font::Find(char32_t codepoint) const {
    if (codepoint < _latin1.size() && _latin1[codepoint].present) return _latin1[codepoint];
    if (const auto found = _symbols.find(codepoint); found != _symbols.end()) return found->second;
    return _latin1['?'];
}

float Font::LineWidth(std::string_view utf8) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) width += Find(NextCodepoint(utf8, i)).advance;
    return width;
}

glm::vec2 Font::Measure(std::string_view utf8, float size) const {
    float width = 0.0f;
    int lines = 0;
    // The <= gives empty text one line and counts the empty line after a final '\n': "a\n" runs
    // with start 0 and 2, then stops at 3.
    for (std::size_t start = 0; start <= utf8.size(); ++lines) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        width = std::max(width, LineWidth(utf8.substr(start, end - start)));
        start = end + 1;
    }
    // With ascender 15, descender -5, line height 24 and three lines, this is 20 + 48 = 68.
    const float height = _ascender - _descender + float(lines - 1) * _lineHeight;
    return glm::vec2(width, height) * (size / _pixelSize);
}

void Font::Layout(std::string_view utf8, float size, glm::vec2 pivot, std::vector<GlyphQuad>& quads) const {
    const float scale = size / _pixelSize;
    // Measuring at the base size makes the scale 1, so the box is in the same base pixels as the
    // glyph metrics.
    const glm::vec2 box = Measure(utf8, _pixelSize);
    const int lines = int(std::count(utf8.begin(), utf8.end(), '\n')) + 1;
    // Text space starts with the first line's baseline at y = 0; the box's bottom is the last
    // line's descender.
    const glm::vec2 boxMin(0.0f, _descender - float(lines - 1) * _lineHeight);
    // The pivot's place in text space, subtracted from each glyph below. Continuing those numbers
    // with a box 100 wide and pivot (0.5, 0.5), the bottom is -53 and the origin (50, -19).
    const glm::vec2 origin = boxMin + pivot * box;
    int line = 0;
    for (std::size_t start = 0; start <= utf8.size(); ++line) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        const std::string_view text = utf8.substr(start, end - start);
        glm::vec2 pen((box.x - LineWidth(text)) * pivot.x, -float(line) * _lineHeight);
        for (std::size_t i = 0; i < text.size();) {
            const Glyph& glyph = Find(NextCodepoint(text, i));
            if (glyph.region.size.x > 0) {
                const glm::vec2 min = pen + glyph.offset - origin;
                // y runs up while v runs down, so uvTopLeft belongs to the corner (min.x, max.y).
                quads.push_back({min * scale, (min + glyph.size) * scale, glyph.region.uvTopLeft,
                                 glyph.region.uvBottomRight});
            }
            pen.x += glyph.advance;
        }
        start = end + 1;
    }
}

}  // namespace Engine
