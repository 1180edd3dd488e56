// The interface the scene renderer draws over the world: Images and TextLabels in their layout
// rectangles on the 1080 x 1920 reference canvas, on a 540 x 960 picture (half scale).
#include "SceneRenderFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FieldPoke.h"

namespace Engine::Testing {
namespace {

// The four colours differ by far more than the tolerances used below on at least one channel, so a
// check cannot take one for another.
constexpr glm::vec4 kNavy{0.1f, 0.15f, 0.3f, 1};
constexpr glm::vec4 kMagenta{0.9f, 0.2f, 0.8f, 1};
constexpr glm::vec4 kGreen{0.2f, 0.8f, 0.3f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// The interface setters take a Color and the pixel checks a glm::vec4, so each constant above can
// serve for both painting and checking.
Color ToColor(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

// Places `object` at a fixed canvas rectangle (x, y from the bottom-left, width, height) inside a
// parent that fills the canvas.
void Place(SceneObject& object, const glm::vec4& rect) {
    // With both anchors on the parent's bottom-left corner, the offsets are simply the rectangle's
    // two corners. {200, 200, 400, 400} gives offsets (200, 200) and (600, 600), which is pixels
    // 100 to 300 each way at half scale.
    auto* layout = object.AddComponent<RectLayout>();
    layout->SetAnchors({0, 0}, {0, 0});
    layout->SetOffsets({rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w});
}

Image* AddImage(SceneObject& object, const glm::vec4& color, const glm::vec4& rect, float fill = 1) {
    Place(object, rect);
    auto* image = object.AddComponent<Image>();
    image->SetColor(ToColor(color));
    image->SetFillAmount(fill);
    return image;
}

class SceneRendererScreenTest : public SceneRenderFixture {
protected:
    // A skip in the base SetUp returns only from that function, so it has to be asked about here
    // before the size is checked. A failed size check is fatal and keeps the test body from
    // running.
    void SetUp() override {
        SceneRenderFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(ScreenSize(), glm::vec2(540, 960)) << "the cases below are worked out for this size";
    }
    // Allows 3 steps out of 255 on each colour channel for rounding; alpha is not compared.
    bool Shows(glm::vec2 pixel, const glm::vec4& color) const {
        return ColorDistance(PixelAt(pixel), color) <= 3;
    }
};

// No camera in these scenes: the interface is drawn all the same.
TEST_F(SceneRendererScreenTest, ImagesSitAtTheirRectsChildrenOverParentsFilledFromTheLeft) {
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        SceneObject* background = scene.CreateRoot("Background");
        AddImage(*background, kNavy, {0, 0, 1080, 1920});
        AddImage(*background->CreateChild("TopLeft"), kMagenta, {0, 960, 540, 960});
        AddImage(*background->CreateChild("BottomRight"), kGreen, {540, 0, 540, 960}, 0.5f);
    });
    Draw();
    // In pixels the magenta child covers x 0 to 270, y 480 to 960. The green one covers x 270 to
    // 540, y 0 to 480, but its fill of 0.5 stops it at x = 405, so 300 is green and 480 shows the
    // parent.
    EXPECT_TRUE(Shows({135, 720}, kMagenta)) << "top-left quarter, over the background";
    EXPECT_TRUE(Shows({405, 720}, kNavy)) << "top-right quarter";
    EXPECT_TRUE(Shows({300, 240}, kGreen)) << "the filled left half of the bottom-right quarter";
    EXPECT_TRUE(Shows({480, 240}, kNavy)) << "the unfilled right half";
}

TEST_F(SceneRendererScreenTest, TextIsCentredInItsRectAndWrappedToItsWidth) {
    TextLabel* label = nullptr;
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        SceneObject* object = scene.CreateRoot("Label");
        // Centred at canvas (540, 960): the middle of the picture. One "WWW" fits the width.
        AddImage(*object, kNavy, {440, 760, 200, 400});
        label = object->AddComponent<TextLabel>();
        label->SetColor(ToColor(kWhite));
        ::Testing::FieldPoke::Set(*label, "_fontSize", 60.0f);
        ::Testing::FieldPoke::Set(*label, "_wrap", true);
    });
    const glm::vec2 middle{270, 480};
    // The 60-unit font is 30 pixels high here. Four centred lines put the first and last about one
    // and a half line heights from the middle, which 55 pixels with a search radius of 12 catches,
    // while a single line stays well short of it.
    const glm::vec2 twoLinesUp = middle + glm::vec2(0, 55), twoLinesDown = middle - glm::vec2(0, 55);

    label->SetText("WWW");
    Draw();
    EXPECT_TRUE(AnyPixelNear(middle, 12, kWhite, 30)) << "one line, in the middle";
    EXPECT_FALSE(AnyPixelNear(twoLinesUp, 12, kWhite, 30));

    label->SetText("WWW WWW WWW WWW");
    Draw();
    EXPECT_TRUE(AnyPixelNear(twoLinesUp, 12, kWhite, 30)) << "the first of four lines";
    EXPECT_TRUE(AnyPixelNear(twoLinesDown, 12, kWhite, 30)) << "the last of four lines";
}

// A line that does not wrap keeps to its rect: a long one shrinks rather than spill over what
// lies beside it (a price beside its coin).
TEST_F(SceneRendererScreenTest, ALongLineThatDoesNotWrapShrinksIntoItsRect) {
    TextLabel* label = nullptr;
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        SceneObject* object = scene.CreateRoot("Label");
        AddImage(*object, kNavy, {440, 760, 200, 400});  // pixels 220..320 across
        label = object->AddComponent<TextLabel>();
        label->SetColor(ToColor(kWhite));
        ::Testing::FieldPoke::Set(*label, "_fontSize", 60.0f);
    });
    // The wrap field is left at its default here. At this font size two groups of "WWW" already
    // overflow the 200-unit width, so twelve letters fit only if the text is scaled down.
    label->SetText("WWWWWWWWWWWW");
    Draw();
    EXPECT_TRUE(AnyPixelNear({270, 480}, 12, kWhite, 30)) << "still drawn, in the middle";
    // The search covers x 202 to 218, ending just short of the rect's left edge at 220; the one on
    // the right starts at 322, just past 320.
    EXPECT_FALSE(AnyPixelNear({210, 480}, 8, kWhite, 30)) << "nothing left of the rect";
    EXPECT_FALSE(AnyPixelNear({330, 480}, 8, kWhite, 30)) << "nothing right of the rect";
}

TEST_F(SceneRendererScreenTest, RoundedCornersOutlinesAndAlignment) {
    TextLabel* left = nullptr;
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        SceneObject* background = scene.CreateRoot("Background");
        AddImage(*background, kNavy, {0, 0, 1080, 1920});
        // A rounded card with a thick outline: its corner pixel shows the background.
        Image* card = AddImage(*background->CreateChild("Card"), kMagenta, {200, 200, 400, 400});
        ::Testing::FieldPoke::Set(*card, "_cornerRadius", 100.0f);
        ::Testing::FieldPoke::Set(*card, "_outlineWidth", 20.0f);
        ::Testing::FieldPoke::Set(*card, "_outlineColor", ToColor(kGreen));
        SceneObject* row = background->CreateChild("Row");
        // Spans the whole width at pixels y 700 to 800, clear of the card, so its text is looked
        // for at y = 750 near either side.
        AddImage(*row, kNavy, {0, 1400, 1080, 200});
        left = row->AddComponent<TextLabel>();
        left->SetText("WW");
        left->SetColor(ToColor(kWhite));
        ::Testing::FieldPoke::Set(*left, "_fontSize", 80.0f);
        left->SetAlignment(TextAlignment::Left);
    });
    Draw();
    EXPECT_TRUE(Shows({200, 200}, kMagenta)) << "the card's middle";
    // The corner's arc is centred at pixel (150, 150) with radius 50, or 60 with the outline. This
    // pixel is about 82 away, yet a square corner's outline, starting at 90, would have covered
    // it.
    EXPECT_TRUE(Shows({92, 92}, kNavy)) << "outside its rounded corner (and its outline's)";
    // The card's bottom edge is at y = 100 and the 20-unit outline reaches 10 pixels outward, so y
    // = 95 lies in the middle of it.
    EXPECT_TRUE(Shows({200, 95}, kGreen)) << "the outline below the bottom edge";
    EXPECT_TRUE(AnyPixelNear({20, 750}, 15, kWhite, 30)) << "left-aligned text at the left edge";
    EXPECT_FALSE(AnyPixelNear({520, 750}, 15, kWhite, 30));

    left->SetAlignment(TextAlignment::Right);
    Draw();
    EXPECT_TRUE(AnyPixelNear({520, 750}, 15, kWhite, 30)) << "right-aligned text at the right edge";
    EXPECT_FALSE(AnyPixelNear({20, 750}, 15, kWhite, 30));
}

TEST_F(SceneRendererScreenTest, ButtonsDarkenWhilePressedAndWhenNotInteractable) {
    Button* button = nullptr;
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        SceneObject* object = scene.CreateRoot("Button");
        // On a white image the button's tint is the colour that reaches the screen, so the checks
        // can compare with the tint itself.
        AddImage(*object, kWhite, {0, 0, 1080, 1920});
        button = object->AddComponent<Button>();
    });
    Draw();
    EXPECT_TRUE(Shows({270, 480}, kWhite));
    ASSERT_TRUE(button->PointerDown());
    Draw();
    // Drawn without stepping the runtime, so the tint must apply at once. 0.78 and 0.8 are about
    // 199 and 204 in bytes, far enough apart for the tolerance of 3 to tell pressed from dimmed.
    EXPECT_TRUE(Shows({270, 480}, glm::vec4(glm::vec3(0.78f), 1))) << "pressed";
    // Released first, so the last picture shows the effect of being not interactable alone.
    button->PointerUp();
    button->SetInteractable(false);
    Draw();
    EXPECT_TRUE(Shows({270, 480}, glm::vec4(glm::vec3(0.8f), 1))) << "dimmed";
}

}  // namespace
}  // namespace Engine::Testing
