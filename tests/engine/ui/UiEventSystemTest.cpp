// Taps and held fingers on the interface: the topmost visible control takes them, a held button
// stays pressed until its finger lifts, and what the interface took is known to the field.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/FieldPoke.h"

namespace Engine {
namespace {

using ::Testing::FieldPoke;

constexpr glm::vec2 kScreen{540, 960};  // half the canvas

struct Counter {
    int clicks = 0, downs = 0, ups = 0;
    void Click() { ++clicks; }
    void Down() { ++downs; }
    void Up() { ++ups; }
};

// Canvas rectangle x, y (bottom-left), w, h.
SceneObject* AddControl(SceneObject& parent, const char* name, glm::vec4 rect) {
    SceneObject* object = parent.CreateChild(name);
    auto* layout = object->AddComponent<RectLayout>();
    // Both anchors sit at the parent's bottom-left corner, so the offsets below are plain canvas
    // units: the lower left corner, then the upper right one, which is why width and height are
    // added to x and y.
    layout->SetAnchors({0, 0}, {0, 0});
    layout->SetOffsets({rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w});
    return object;
}

// Two overlapping buttons and a panel. Lower spans 0 to 600 and Upper 300 to 900 on both axes, so
// they share the square from 300 to 600. The panel fills the full width from height 1200 to 1600
// and leaves the canvas above it open.
class UiEvents : public ::testing::Test {
protected:
    UiEvents() : runtime(RuntimeSettings{}) {}

    // Called by each test instead of SetUp, because the touch script differs. The tests that call
    // Tap directly leave it empty.
    void Build(const char* script = "") {
        input = std::make_unique<ScriptedInput>(runtime, InputScript::Parse(script, "test"),
                                                glm::ivec2(kScreen), std::vector<InputAxis>{});
        events = std::make_unique<UiEventSystem>(runtime);
        runtime.CreateSceneNow(3, [&](Scene& scene) {
            SceneObject* root = scene.CreateRoot("Canvas");
            // Inside this lambda the local names lower and upper hide the Counter members; the
            // subscriptions after it use the counters.
            SceneObject* lower = AddControl(*root, "Lower", {0, 0, 600, 600});
            lowerButton = lower->AddComponent<Button>();
            SceneObject* upper = AddControl(*root, "Upper", {300, 300, 600, 600});
            upperButton = upper->AddComponent<Button>();
            panel = AddControl(*root, "Panel", {0, 1200, 1080, 400});
            // The field is named by a string, so renaming it in Image has to be followed here.
            FieldPoke::Set(*panel->AddComponent<Image>(), "_raycastTarget", true);
        });
        lowerButton->OnClick().Subscribe(&lower, &Counter::Click);
        upperButton->OnClick().Subscribe(&upper, &Counter::Click);
        upperButton->OnPointerDown().Subscribe(&upper, &Counter::Down);
        upperButton->OnPointerUp().Subscribe(&upper, &Counter::Up);
    }

    // Declared before the input and event system, which are built on it, so that it is destroyed
    // after them.
    Runtime runtime;
    std::unique_ptr<ScriptedInput> input;
    std::unique_ptr<UiEventSystem> events;
    Button* lowerButton = nullptr;
    Button* upperButton = nullptr;
    SceneObject* panel = nullptr;
    Counter lower, upper;
};

TEST_F(UiEvents, ATapClicksOnlyTheTopmostControlUnderIt) {
    Build();
    // Screen pixels are half canvas units here.
    EXPECT_TRUE(events->Tap({100, 100}, kScreen));  // canvas (200, 200): the lower button only
    EXPECT_TRUE(events->Tap({200, 200}, kScreen));  // canvas (400, 400): both; the later sibling is on top
    EXPECT_EQ(lower.clicks, 1);
    EXPECT_EQ(upper.clicks, 1);

    // A button that cannot be used still takes the tap, so neither counter moves and the tap does
    // not fall through to Lower.
    upperButton->SetInteractable(false);
    EXPECT_TRUE(events->Tap({200, 200}, kScreen)) << "a dimmed button still covers the one below";
    EXPECT_EQ(lower.clicks, 1);
    EXPECT_EQ(upper.clicks, 1);

    upperButton->GetSceneObject().SetActive(false);
    EXPECT_TRUE(events->Tap({200, 200}, kScreen)) << "a hidden one does not";
    EXPECT_EQ(lower.clicks, 2);

    // Canvas (540, 1400), inside the panel; the next point is canvas (540, 1800), above it.
    EXPECT_TRUE(events->Tap({270, 700}, kScreen)) << "a raycast-target panel takes the tap";
    EXPECT_FALSE(events->Tap({270, 900}, kScreen)) << "the open field";
    EXPECT_TRUE(UiEventSystem::IsOverInterface({270, 700}));
    EXPECT_FALSE(UiEventSystem::IsOverInterface({270, 900}));
}

// Finger 0 begins on the upper button, at canvas (400, 400), moves off it in frame 40 and lifts in
// frame 60. Finger 1 begins on the open field and shows that ownership is kept per finger, not for
// all touches at once.
TEST_F(UiEvents, AHeldFingerPressesUntilItLiftsAndBelongsToTheInterface) {
    Build(
        R"({"frame": 1, "touches": [{"id": 0, "x": 200, "y": 200, "phase": "Began"}, {"id": 1, "x": 270, "y": 900, "phase": "Began"}]}
{"frame": 40, "touches": [{"id": 0, "x": 500, "y": 900, "phase": "Moved"}]}
{"frame": 60, "touches": [{"id": 0, "x": 500, "y": 900, "phase": "Ended"}]}
)");
    runtime.Step(1.0 / 60);
    EXPECT_TRUE(upperButton->IsPressed());
    EXPECT_EQ(upper.downs, 1);
    EXPECT_TRUE(UiEventSystem::IsTouchOnInterface(0));
    EXPECT_FALSE(UiEventSystem::IsTouchOnInterface(1)) << "the field's finger";
    // Runs frames 2 to 59: past the move in frame 40 and one short of the lift, which the single
    // step further down plays.
    for (int frame = 2; frame < 60; ++frame) runtime.Step(1.0 / 60);
    EXPECT_TRUE(upperButton->IsPressed()) << "held, even moved off the button";
    EXPECT_TRUE(UiEventSystem::IsTouchOnInterface(0)) << "it stays the interface's wherever it goes";
    runtime.Step(1.0 / 60);
    EXPECT_FALSE(upperButton->IsPressed());
    EXPECT_EQ(upper.ups, 1);
    EXPECT_EQ(upper.clicks, 0) << "a long hold is not a tap";
}

TEST_F(UiEvents, APressedButtonThatGoesAwayIsReleased) {
    // The script has no Ended phase, so the release can only come from hiding the button.
    Build(R"({"frame": 1, "touches": [{"id": 0, "x": 200, "y": 200, "phase": "Began"}]})");
    runtime.Step(1.0 / 60);
    ASSERT_TRUE(upperButton->IsPressed());
    upperButton->GetSceneObject().SetActive(false);
    // No step runs between hiding the button and these checks: the release and its up event must
    // not wait for the next frame.
    EXPECT_FALSE(upperButton->IsPressed());
    EXPECT_EQ(upper.ups, 1);
}

}  // namespace
}  // namespace Engine
