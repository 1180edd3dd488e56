// The interface's layout on screens of other shapes: the canvas grows to the screen, anchored
// rectangles hug their edges, and a scale shrinks or grows an object and its children about its
// pivot.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiLayout.h"

namespace Engine {
namespace {

void ExpectRect(const ScreenRect& rect, glm::vec4 expected) {
    EXPECT_NEAR(rect.min.x, expected.x, 1e-2f);
    EXPECT_NEAR(rect.min.y, expected.y, 1e-2f);
    EXPECT_NEAR(rect.size.x, expected.z, 1e-2f);
    EXPECT_NEAR(rect.size.y, expected.w, 1e-2f);
}

struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    float scale;       // pixels per canvas unit
    glm::vec4 topBar;  // screen pixels: x, y, w, h
    glm::vec4 bottomPanel;
};

class UiLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    UiLayout() : runtime(RuntimeSettings{}) {}
    Runtime runtime;
};

// A score bar stretched along the top edge, 200 units tall, and a 1000 x 600 panel centred on the
// bottom edge, 20 units up: the shape of the game's interface.
TEST_P(UiLayout, PanelsHugTheirEdgesOnEveryShapeOfScreen) {
    const ScreenCase& c = GetParam();
    SceneObject* top = nullptr;
    SceneObject* bottom = nullptr;
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        top = scene.CreateRoot("Top");
        auto* topLayout = top->AddComponent<RectLayout>();
        topLayout->SetAnchors({0, 1}, {1, 1});
        topLayout->SetOffsets({0, -200}, {0, 0});
        bottom = scene.CreateRoot("Bottom");
        auto* bottomLayout = bottom->AddComponent<RectLayout>();
        bottomLayout->SetAnchors({0.5f, 0}, {0.5f, 0});
        bottomLayout->SetOffsets({-500, 20}, {500, 620});
    });
    EXPECT_NEAR(ReferenceCanvas(c.screen).GetScale(), c.scale, 1e-5f);
    ExpectRect(ScreenRectOf(*top, c.screen), c.topBar);
    ExpectRect(ScreenRectOf(*bottom, c.screen), c.bottomPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UiLayout,
    ::testing::Values(
        // 9:16, the reference shape at half size: the canvas is exactly 1080 x 1920.
        ScreenCase{"Portrait9x16", {540, 960}, 0.5f, {0, 860, 540, 100}, {20, 10, 500, 300}},
        // 9:20, a tall phone: fitted by width, the canvas grows to 2400 units tall.
        ScreenCase{"Tall9x20", {1080, 2400}, 1.0f, {0, 2200, 1080, 200}, {40, 20, 1000, 600}},
        // 16:9, a desktop window: fitted by height, the canvas grows to 3413 units wide and the
        // panel stays in the middle of the bottom edge.
        ScreenCase{"Landscape16x9", {1280, 720}, 0.375f, {0, 645, 1280, 75}, {452.5f, 7.5f, 375, 225}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST(UiLayoutScale, ShrinksAnObjectAndItsChildrenAboutItsPivot) {
    Runtime runtime{RuntimeSettings{}};
    SceneObject* button = nullptr;
    SceneObject* label = nullptr;
    runtime.CreateSceneNow(3, [&](Scene& scene) {
        button = scene.CreateRoot("Button");
        auto* layout = button->AddComponent<RectLayout>();
        layout->SetAnchors({0, 0}, {0, 0});
        layout->SetOffsets({100, 100}, {500, 300});
        layout->SetPivot({0.5f, 0});  // the middle of its bottom edge
        label = button->CreateChild("Label");
        auto* labelLayout = label->AddComponent<RectLayout>();
        labelLayout->SetAnchors({0, 1}, {1, 1});
        labelLayout->SetOffsets({0, -100}, {0, 0});  // the top half
    });
    const glm::vec2 canvas{1080, 1920};
    button->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(ScreenRectOf(*button, canvas), {200, 100, 200, 100});
    ExpectRect(ScreenRectOf(*label, canvas), {200, 150, 200, 50});
    button->GetTransform().SetLocalScale({1, 1, 1});
    ExpectRect(ScreenRectOf(*label, canvas), {100, 200, 400, 100});
}

}  // namespace
}  // namespace Engine
