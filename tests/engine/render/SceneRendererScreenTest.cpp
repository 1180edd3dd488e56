// The interface the scene renderer draws over the world: Images and TextLabels at their rects on
// the 1080 x 1920 reference canvas, on a 540 x 960 picture (half scale).
#include "SceneRenderFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FieldPoke.h"

namespace Engine::Testing {
namespace {

constexpr glm::vec4 kNavy{0.1f, 0.15f, 0.3f, 1};
constexpr glm::vec4 kMagenta{0.9f, 0.2f, 0.8f, 1};
constexpr glm::vec4 kGreen{0.2f, 0.8f, 0.3f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

Color ToColor(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

Image* AddImage(SceneObject& object, const glm::vec4& color, const glm::vec4& rect, float fill = 1) {
    auto* image = object.AddComponent<Image>();
    image->SetColor(ToColor(color));
    image->SetFillAmount(fill);
    ::Testing::FieldPoke::Set(*image, "_rect", Vector4(rect));
    return image;
}

class SceneRendererScreenTest : public SceneRenderFixture {
protected:
    void SetUp() override {
        SceneRenderFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(ScreenSize(), glm::vec2(540, 960)) << "the cases below are worked out for this size";
    }
    bool Shows(glm::vec2 pixel, const glm::vec4& color) const {
        return ColorDistance(PixelAt(pixel), color) <= 3;
    }
};

// No camera in these scenes: the interface is drawn all the same.
TEST_F(SceneRendererScreenTest, ImagesSitAtTheirRectsChildrenOverParentsFilledFromTheLeft) {
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        SceneObject* background = scene.CreateRoot("Background");
        AddImage(*background, kNavy, {0, 0, 1080, 1920});
        AddImage(*background->CreateChild("TopLeft"), kMagenta, {0, 0, 540, 960});
        AddImage(*background->CreateChild("BottomRight"), kGreen, {540, 960, 540, 960}, 0.5f);
    });
    Draw();
    EXPECT_TRUE(Shows({135, 720}, kMagenta)) << "top-left quarter, over the background";
    EXPECT_TRUE(Shows({405, 720}, kNavy)) << "top-right quarter";
    EXPECT_TRUE(Shows({300, 240}, kGreen)) << "the filled left half of the bottom-right quarter";
    EXPECT_TRUE(Shows({480, 240}, kNavy)) << "the unfilled right half";
}

TEST_F(SceneRendererScreenTest, TextIsCentredInItsRectAndWrappedToItsWidth) {
    TextLabel* label = nullptr;
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        SceneObject* object = scene.CreateRoot("Label");
        AddImage(*object, kNavy, {0, 0, 1080, 1920});
        label = object->AddComponent<TextLabel>();
        label->SetColor(ToColor(kWhite));
        ::Testing::FieldPoke::Set(*label, "_fontSize", 60.0f);
        // Centred at canvas (540, 960): the middle of the picture. One "WWW" fits the width.
        ::Testing::FieldPoke::Set(*label, "_rect", Vector4(440, 760, 200, 400));
    });
    const glm::vec2 middle{270, 480};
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

}  // namespace
}  // namespace Engine::Testing
