/*
 * Checks text measuring and glyph layout with the font at the default path of RendererSettings.
 * Layout turns a string into quads, and the tests compare those quads and their atlas coordinates
 * with one another and with the box that Measure reports, without looking at pixels. The loading
 * error tests build their own atlas instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

class FontTest : public ::testing::Test {
protected:
    GlyphAtlas atlas;
    // Must be declared after atlas: members are initialized in declaration order, and Load is
    // handed the atlas.
    std::unique_ptr<Font> font = Font::Load(RendererSettings{}.fontPath, 64, atlas);

    // Box around every quad of a layout.
    static std::pair<glm::vec2, glm::vec2> Extent(const std::vector<GlyphQuad>& quads) {
        // Starts inside out so that the first quad sets both corners; an empty list returns this
        // inverted box.
        glm::vec2 min(1e9f), max(-1e9f);
        for (const GlyphQuad& quad : quads) {
            min = glm::min(min, quad.min);
            max = glm::max(max, quad.max);
        }
        return {min, max};
    }
};

TEST_F(FontTest, MeasuresWiderForLongerTextAndScalesWithSize) {
    const glm::vec2 one = font->Measure("1", 32);
    const glm::vec2 many = font->Measure("1111", 32);
    EXPECT_NEAR(many.x, 4 * one.x, 1e-3f) << "digits advance evenly";
    EXPECT_EQ(many.y, one.y);
    const glm::vec2 doubled = font->Measure("1111", 64);
    EXPECT_NEAR(doubled.x, 2 * many.x, 1e-3f);
    EXPECT_NEAR(doubled.y, 2 * many.y, 1e-3f);
    // The second line adds one line height, and the shorter first line has no effect on the width.
    const glm::vec2 twoLines = font->Measure("11\n1111", 32);
    EXPECT_NEAR(twoLines.x, many.x, 1e-3f) << "the widest line";
    EXPECT_NEAR(twoLines.y, many.y + font->GetLineHeight(32), 1e-3f);
}

TEST_F(FontTest, LayoutPlacesThePivotOfTheBoxAtTheOrigin) {
    const struct { glm::vec2 pivot; } cases[] = {{{0.5f, 0.5f}}, {{0, 0}}, {{1, 1}}, {{0, 1}}};
    const glm::vec2 box = font->Measure("Hello", 40);
    for (const auto& c : cases) {
        std::vector<GlyphQuad> quads;
        font->Layout("Hello", 40, c.pivot, quads);
        ASSERT_EQ(quads.size(), 5u);
        const auto [min, max] = Extent(quads);
        // Ink lies within the box that Measure() reports, offset by the pivot.
        const glm::vec2 boxMin = -c.pivot * box;
        EXPECT_GE(min.x, boxMin.x - 1e-3f);
        EXPECT_LE(max.x, boxMin.x + box.x + 1e-3f);
        EXPECT_GE(min.y, boxMin.y - 1e-3f);
        EXPECT_LE(max.y, boxMin.y + box.y + 1e-3f);
        // Quads squeezed into a single point would pass the four checks above, so the ink must
        // also have a real width.
        EXPECT_GT(max.x - min.x, box.x * 0.8f) << "ink spans most of the width";
    }
}

TEST_F(FontTest, UnknownCharactersShowAsAQuestionMark) {
    std::vector<GlyphQuad> unknown, question;
    // Three bytes that form one character, so one quad is expected and not three.
    font->Layout("\xE4\xB8\x80", 40, {0, 0}, unknown);  // a CJK character the font lacks
    font->Layout("?", 40, {0, 0}, question);
    ASSERT_EQ(unknown.size(), 1u);
    // Equal atlas coordinates mean that both quads show the same glyph.
    EXPECT_EQ(unknown[0].uvTopLeft, question[0].uvTopLeft);
    std::vector<GlyphQuad> broken;
    font->Layout("\xFF", 40, {0, 0}, broken);  // not UTF-8 at all
    EXPECT_EQ(broken.size(), 1u);
    // Latin-1 and the euro sign are real glyphs.
    std::vector<GlyphQuad> accented;
    font->Layout("\xC3\xA9\xE2\x82\xAC", 40, {0, 0}, accented);  // é€
    ASSERT_EQ(accented.size(), 2u);
    EXPECT_NE(accented[0].uvTopLeft, question[0].uvTopLeft);
    EXPECT_NE(accented[1].uvTopLeft, question[0].uvTopLeft);
}

TEST_F(FontTest, SpacesAdvanceWithoutInk) {
    std::vector<GlyphQuad> quads;
    font->Layout("a b", 40, {0, 0}, quads);
    // Three characters give two quads, as the space has none. Only the width comparison below can
    // show that the space still moves the pen.
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_GT(font->Measure("a b", 40).x, font->Measure("ab", 40).x);
}

TEST(Font, AMissingFileIsAnErrorNamingIt) {
    GlyphAtlas atlas;
    try {
        Font::Load("/no/such/font.ttf", 32, atlas);
        // Reached only if Load returns. An exception of another type is not caught here, and the
        // test framework reports it as a failure.
        FAIL() << "expected a FontError";
    } catch (const FontError& error) {
        EXPECT_NE(std::string(error.what()).find("/no/such/font.ttf"), std::string::npos) << error.what();
    }
}

TEST(Font, GlyphsTooLargeForTheAtlasAreAnError) {
    // The fixture loads the same font at the same size into a default atlas, so the small atlas is
    // what makes this fail.
    GlyphAtlas atlas({256, 256});
    EXPECT_THROW(Font::Load(RendererSettings{}.fontPath, 64, atlas), FontError);
}

}  // namespace
}  // namespace Engine
