// The free area is the largest screen rectangle that meets no cover, whatever the covers' order,
// and it follows the covers' layouts, the hierarchy and the screen as they change.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScreenCover.h"

namespace {

using Engine::ScreenRect;

struct FreeCase {
    const char* name;
    std::vector<ScreenRect> covers;
    ScreenRect free;
};
void PrintTo(const FreeCase& c, std::ostream* out) { *out << c.name; }

class LargestFreeRect : public ::testing::TestWithParam<FreeCase> {};

TEST_P(LargestFreeRect, MeetsNoCoverAndLeavesTheMostRoom) {
    const glm::vec2 screen{1000, 600};
    std::vector<ScreenRect> covers = GetParam().covers;
    for (int order = 0; order < 2; ++order) {
        const ScreenRect free = Engine::LargestFreeRect(covers, screen);
        EXPECT_EQ(free.min, GetParam().free.min) << "order " << order;
        EXPECT_EQ(free.size, GetParam().free.size) << "order " << order;
        std::reverse(covers.begin(), covers.end());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, LargestFreeRect,
    ::testing::Values(
        FreeCase{"Nothing", {}, {{0, 0}, {1000, 600}}},
        FreeCase{"BottomBandAndTopBox", {{{0, 0}, {1000, 200}}, {{400, 550}, {200, 50}}}, {{0, 200}, {1000, 350}}},
        // A column at the right with a box at the top of it: the room left of the column is
        // all the height, which a cut below the box would have lost.
        FreeCase{"RightColumn", {{{700, 0}, {300, 250}}, {{750, 560}, {200, 40}}}, {{0, 0}, {700, 600}}},
        // A button in the middle of the field: the larger side of it wins.
        FreeCase{"ButtonInTheMiddle", {{{300, 250}, {100, 100}}}, {{400, 0}, {600, 600}}},
        FreeCase{"PartlyOffScreen", {{{-50, -50}, {1100, 150}}}, {{0, 100}, {1000, 500}}}),
    [](const auto& info) { return std::string(info.param.name); });

void ExpectFree(const Engine::FreeScreenArea& area, ScreenRect expected) {
    EXPECT_EQ(area.Get().min, expected.min);
    EXPECT_EQ(area.Get().size, expected.size);
}

TEST(FreeScreenArea, FollowsEveryChangeOfTheCoversAndOnlyThose) {
    Engine::Runtime runtime{Engine::RuntimeSettings{}};
    Engine::RectLayout* band = nullptr;
    Engine::SceneObject* holder = nullptr;
    Engine::SceneObject* panel = nullptr;
    runtime.CreateSceneNow(3, [&](Engine::Scene& scene) {
        // A cover along the bottom quarter of the screen, and an empty right half to move it into.
        panel = scene.CreateRoot("Panel");
        band = panel->AddComponent<Engine::RectLayout>();
        band->SetAnchors({0, 0}, {1, 0.25f});
        panel->AddComponent<Engine::ScreenCover>();
        holder = scene.CreateRoot("RightHalf");
        holder->AddComponent<Engine::RectLayout>()->SetAnchors({0.5f, 0}, {1, 1});
    });
    Engine::FreeScreenArea area;
    const glm::vec2 screen{1000, 600};
    EXPECT_TRUE(area.Update(runtime, screen));
    ExpectFree(area, {{0, 150}, {1000, 450}});
    EXPECT_FALSE(area.Update(runtime, screen)) << "nothing changed";

    band->SetAnchors({0, 0}, {1, 0.5f});
    EXPECT_TRUE(area.Update(runtime, screen)) << "a layout set";
    ExpectFree(area, {{0, 300}, {1000, 300}});

    panel->GetTransform().SetParent(&holder->GetTransform(), false);
    EXPECT_TRUE(area.Update(runtime, screen)) << "the cover moved into the right half";
    ExpectFree(area, {{0, 0}, {500, 600}});

    EXPECT_TRUE(area.Update(runtime, {2000, 600})) << "a wider screen";
    ExpectFree(area, {{0, 0}, {1000, 600}});
    EXPECT_FALSE(area.Update(runtime, {2000, 600}));

    // A cover made under an existing root, the way a clone of a panel arrives.
    Engine::SceneObject* top = runtime.CreateObject("TopBar", &holder->GetTransform());
    // Anchored across its parent's left neighbour too: a bar over the whole top quarter.
    top->AddComponent<Engine::RectLayout>()->SetAnchors({-1, 0.75f}, {1, 1});
    top->AddComponent<Engine::ScreenCover>();
    EXPECT_TRUE(area.Update(runtime, {2000, 600})) << "a cover made under an existing root";
    ExpectFree(area, {{0, 0}, {1000, 450}});
}

}  // namespace
