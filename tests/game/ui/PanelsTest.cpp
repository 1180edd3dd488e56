// The level's panels: the start, the playing panels, the speed-up hold, the merge prompt, the
// fence reveal, the hurt flash and the level-complete screen.
#include <algorithm>
#include <cmath>

#include "InterfaceTest.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerScore.h"
#include "game/ui/HurtScreen.h"
#include "game/ui/MergePanel.h"
#include "game/flow/UIManager.h"

namespace InterfaceTests {
namespace {

using _Game::UI::UIManager;

// Fixture for the panel tests. The store has to be filled before the level loads, so a test that
// needs another key, such as the fence price, sets it before calling the helper below.
class Panels : public InterfaceTest {
protected:
    // Brings the game to running play with the given cash. The tutorial status of 1 matters for
    // the cash too, since the level clears the store of an unfinished first play as it loads.
    void LoadPlaying(float cash = 0) {
        game.store->SetInt("TutorialStatus", 1);
        game.store->SetFloat("Cash", cash);
        Load();
        Start();
        game.Step();
    }
};

// Loads and starts in separate steps instead of using LoadPlaying, because the state between the
// two is half of what is checked.
TEST_F(Panels, OnlyTheStartPanelShowsUntilTheStartTapThenThePlayingPanelsDo) {
    game.store->SetInt("TutorialStatus", 1);
    game.store->SetFloat("Cash", 1234.5f);
    Load();
    EXPECT_TRUE(Shown("Interface/StartPanel"));
    for (const char* panel : {"ScorePanel", "SpeedUpPanel", "UpgradePanel", "FencePanel", "MergePanel"})
        EXPECT_FALSE(Shown(std::string("Interface/") + panel)) << panel;
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f) << "the game waits for the start";

    // No frame runs between the tap and the checks, so the panels and the time scale must change
    // within the tap itself.
    Start();
    EXPECT_FALSE(Shown("Interface/StartPanel"));
    for (const char* panel : {"ScorePanel", "SpeedUpPanel", "UpgradePanel", "FencePanel"})
        EXPECT_TRUE(Shown(std::string("Interface/") + panel)) << panel;
    EXPECT_FALSE(Shown("Interface/MergePanel")) << "the start leaves the merge prompt alone";
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
    const std::string cash = Object("Interface/ScorePanel/Cash").GetComponent<Engine::TextLabel>()->GetText();
    // Accepts a point or a comma as the decimal separator.
    EXPECT_TRUE(cash == "1234.5" || cash == "1234,5") << cash;
}

// The test stores no speed purchase, so 1.2 is the speed of a player who has bought none.
TEST_F(Panels, HoldingSpeedUpRunsTheBoughtSpeedAndLettingGoReturnsToExactlyOne) {
    LoadPlaying();
    Engine::Button* speedUp = Object("Interface/SpeedUpPanel/SpeedUp").GetComponent<Engine::Button>();
    // Press and release are sent to the button separately so that the time scale can be read while
    // it is held.
    ASSERT_TRUE(speedUp->PointerDown());
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.2f);
    speedUp->PointerUp();
    // Compared exactly, so a release that left a rounding error in the time scale would fail.
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
}

TEST_F(Panels, TheMergePromptFollowsEveryNotificationAndRestartsItsPulseFromScaleOne) {
    LoadPlaying();
    const char* merge = "Interface/MergePanel/Merge";
    UIManager::Instance()->ShowMergeNotification();
    EXPECT_TRUE(Shown("Interface/MergePanel"));
    game.Step(10);
    EXPECT_GT(Scale(merge), 1.0f);
    int merges = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&merges};
    // The event belongs to the class, not to one panel, and outlives this test. The counter is a
    // local, so it must be unsubscribed before it goes out of scope.
    _Game::UI::MergePanel::OnTrainMerge.Subscribe(&counter, &Counter::Count);
    EXPECT_TRUE(Tap(merge));
    _Game::UI::MergePanel::OnTrainMerge.Unsubscribe(&counter, &Counter::Count);
    EXPECT_EQ(merges, 1);
    UIManager::Instance()->HideMergeNotification();
    EXPECT_FALSE(Shown("Interface/MergePanel"));
    // Hiding must put the scale back at once, as no frame runs in between. Otherwise the next
    // prompt would begin its pulse from the enlarged size.
    EXPECT_EQ(Scale(merge), 1.0f);
}

// The price is 25: cash of 10 leaves the button hidden and 30 reveals it. Staying shown is checked
// through the stored status, not by lowering the cash again.
TEST_F(Panels, TheFenceButtonShowsAtTheFirstCashChangeThatCoversItsPriceAndStaysShownAfter) {
    game.store->SetFloat("FencePrice", 25);
    LoadPlaying(10);
    EXPECT_FALSE(Shown(kFence));
    _Game::Persistent::Inventory::SetItemValue("Cash", 30);
    // The cash was written straight to the inventory, so the test raises the score update itself
    // to have the price compared again.
    _Game::Player::PlayerScore::OnScoreUpdate.Raise();
    EXPECT_TRUE(Shown(kFence));
    EXPECT_EQ(game.store->GetInt("FenceButtonStatus", 0), 1);
}

// A flash of 0.25 lasts 0.5 s, or 30 frames. It must still show at frame 28 and be gone by frame
// 32. Had the second call at frame 12 restarted it, it would run to frame 42 and the last check
// would fail.
TEST_F(Panels, AHurtFlashDuringAnotherIsDroppedAndTheFlashLastsTwiceItsDuration) {
    LoadPlaying();
    const char* hurt = "Interface/HurtScreen/HurtImage";
    EXPECT_FALSE(Shown(hurt));
    UIManager::Instance()->FlashHurtScreen(0.25f);
    game.Step(12);  // 0.2 s
    UIManager::Instance()->FlashHurtScreen(0.25f);
    game.Step(16);  // 0.47 s in all
    EXPECT_TRUE(Shown(hurt));
    game.Step(4);  // past 0.5 s
    EXPECT_FALSE(Shown(hurt)) << "one flash only, over 2 x 0.25 s";
}

TEST_F(Panels, LevelCompleteWaitsGameSecondsAndItsControlCallsBack) {
    LoadPlaying();
    int loads = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&loads};
    // Set after the start tap, which puts the scale at 1. At scale 2 the wait of two game seconds
    // takes 60 frames: frame 55 is at 1.83 s and frame 65 at 2.17 s. A wait in real seconds would
    // need 120 frames and fail the second check.
    Engine::Time::SetTimeScale(2);
    UIManager::Instance()->LevelComplete(2, Engine::Action::Bind(&counter, &Counter::Count));
    game.Step(55);
    EXPECT_FALSE(Shown("Interface/LevelCompletePanel/Panel"));
    game.Step(10);  // just past one real second
    ASSERT_TRUE(Shown("Interface/LevelCompletePanel/Panel"));
    EXPECT_TRUE(Tap("Interface/LevelCompletePanel/Panel/Next"));
    EXPECT_EQ(loads, 1);
}

TEST_F(Panels, TheSelectedTabIsMarkedAndTheOtherFaded) {
    LoadPlaying();
    auto opacity = [&](const char* tab) { return Object(tab).GetComponent<Engine::Image>()->GetColor().a; };
    const char* const train = kTrainTab;
    const char* const weapon = kWeaponTab;
    // Which page opens first is read from the scene, so the test holds for either one and then
    // taps the other tab.
    const bool trainFirst = Shown(kTrainPage);
    EXPECT_FLOAT_EQ(opacity(trainFirst ? train : weapon), 1.0f) << "the shown page's tab";
    EXPECT_LT(opacity(trainFirst ? weapon : train), 0.9f);
    ASSERT_TRUE(Tap(trainFirst ? weapon : train));
    game.Step();
    EXPECT_FLOAT_EQ(opacity(trainFirst ? weapon : train), 1.0f) << "the tapped tab";
    EXPECT_LT(opacity(trainFirst ? train : weapon), 0.9f);
}

// Runs before the start tap, while game time is frozen, so the label's pulse must not depend on
// the game's time scale.
TEST_F(Panels, TheStartTextStaysInsideItsPillThroughAWholePulse) {
    game.store->SetInt("TutorialStatus", 1);
    Load();
    Engine::GlyphAtlas atlas;
    const std::unique_ptr<Engine::Font> font = Engine::Font::Load(Engine::RendererSettings{}.fontPath, 64, atlas);
    const Engine::SceneObject& pill = Object("Interface/StartPanel/Start");
    const Engine::SceneObject& text = Object("Interface/StartPanel/Start/Label");
    const Engine::TextLabel& label = *text.GetComponent<Engine::TextLabel>();
    const float canvasScale = Engine::ReferenceCanvas(kScreen).GetScale();
    float largest = 0.0f;
    // 75 frames are 1.25 s, which covers one full pulse with some to spare.
    for (int frame = 0; frame < 75; ++frame) {  // a pulse there and back takes a second
        SCOPED_TRACE(frame);
        const Engine::ScreenRect pillRect = Engine::ScreenRectOf(pill, kScreen);
        // The laid-out rect leaves out the animated scale, so dividing the two heights gives the
        // current scale of the pill, and likewise of the text below.
        const float pillScale = pillRect.size.y / Engine::LaidOutScreenRectOf(pill, kScreen).size.y;
        const float textScale = Engine::ScreenRectOf(text, kScreen).size.y / Engine::LaidOutScreenRectOf(text, kScreen).size.y;
        largest = std::max(largest, textScale);
        // The font size is in canvas units, so it takes both the pulse scale and the canvas scale
        // to become pixels comparable with the pill's rect.
        const glm::vec2 box = font->Measure(label.GetText(), label.GetFontSize() * textScale * canvasScale);
        // The pill is a stadium: at the text's top and bottom edges its rounded ends are narrower.
        const float radius = std::min(pill.GetComponent<Engine::Image>()->GetCornerRadius() * pillScale * canvasScale,
                                      pillRect.size.y / 2);
        ASSERT_LE(box.y, pillRect.size.y);
        // Half the pill's width at the height of the text's top edge, from the circle that forms
        // the rounded end. A pill 200 by 80 with radius 40 and text 48 high gives 100 - 40 +
        // sqrt(1600 - 576) = 92, so the text may be 184 wide, not 200.
        const float halfWidthThere = pillRect.size.x / 2 - radius + std::sqrt(radius * radius - box.y * box.y / 4);
        EXPECT_LE(box.x / 2, halfWidthThere) << "text " << box.x << " wide in a pill " << pillRect.size.x << " wide";
        game.Step();
    }
    // Without this a label that never pulsed would pass the fit checks at its resting size.
    EXPECT_GT(largest, 1.1f) << "the pulse was seen at its widest";
}

struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    bool sideColumn;  // a wide window puts the panels in a column at its right edge
};

// InterfaceTest derives from the plain test class, so the parameter is added through the separate
// interface instead of TestWithParam.
class InterfaceLayout : public InterfaceTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(InterfaceLayout, TheScoreHugsTheTopAndTheUpgradePanelTheBottomOrTheRightOfEveryWindow) {
    game.store->SetInt("TutorialStatus", 1);
    Load();
    Start();
    // The start tap was made at the fixture's own screen size. The window under test enters only
    // through the rect calculations below, so the scene is not reloaded or resized for it.
    const glm::vec2 screen = GetParam().screen;
    const float scale = Engine::ReferenceCanvas(screen).GetScale();
    const Engine::ScreenRect score = Engine::ScreenRectOf(Object("Interface/ScorePanel"), screen);
    // Screen y grows upwards, so Max is the top edge here and a min of 0 is the bottom of the
    // window.
    EXPECT_NEAR(score.Max().y, screen.y - 50 * scale, 0.5f) << "50 units below the top edge";
    const Engine::ScreenRect panel = Engine::ScreenRectOf(Object("Interface/UpgradePanel"), screen);
    EXPECT_NEAR(panel.min.y, 0, 0.5f);
    if (GetParam().sideColumn) {
        EXPECT_NEAR(panel.Max().x, screen.x, 0.5f) << "on the right edge";
        EXPECT_NEAR(panel.size.x, 1080 * scale, 0.5f) << "as wide as the reference canvas";
        EXPECT_GE(score.min.x, panel.min.x) << "the score above it, in the same column";
    } else {
        EXPECT_NEAR(score.Center().x, screen.x / 2, 0.5f);
        EXPECT_NEAR(panel.size.x, screen.x, 0.5f) << "as wide as the window";
    }
    const Engine::ScreenRect addTrain = Engine::ScreenRectOf(Object(kAddTrain), screen);
    EXPECT_GE(addTrain.min.x, 0);
    EXPECT_LE(addTrain.Max().x, screen.x);
    EXPECT_LT(addTrain.Max().y, panel.Max().y) << "the buttons sit on the panel";
}

// The names become the suffixes of the test names, where googletest accepts only letters, digits
// and underscores, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Windows, InterfaceLayout,
                         ::testing::Values(ScreenCase{"Portrait9x16", {540, 960}, false},
                                           ScreenCase{"Tall9x20", {1080, 2400}, false},
                                           ScreenCase{"Landscape16x9", {1280, 720}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace InterfaceTests
