/*
 * Follows the game from its first scene to the running level: which scene is opened next, what is
 * saved on the way, and when game time starts to flow. Each test builds a small scene around one
 * component, sets the saved values beforehand and then steps frames. Several managers do their
 * work on wake and others on start or at the end of a frame, so it matters whether a check stands
 * before or after the first step.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/flow/AnalyticsInitializer.h"
#include "game/flow/GameManager.h"
#include "game/flow/Initializer.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadManager.h"
#include "game/toolkit/Prefs.h"
#include "game/toolkit/Rotator.h"
#include "game/ui/SplashBar.h"
#include "tests/support/FieldPoke.h"
#include "tests/support/GameHarness.h"

using namespace _Game::Managers;
using _Tools::Helpers::Prefs;

namespace {
// Counts the calls, so that a repeated event shows as well as a missing one.
struct GameLoadListener {
    int count = 0;
    void OnGameLoad() { ++count; }
};
}  // namespace

TEST(GameManager, ClearsTheStoreOnlyWhileTheTutorialIsUnfinishedAndFreezesTime) {
    for (int tutorialStatus : {0, 1}) {
        Testing::GameHarness h;
        Prefs::SetInt("TutorialStatus", tutorialStatus);
        Prefs::SetFloat("Cash", 50);
        h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) { s.CreateRoot("GM")->AddComponent<GameManager>(); });
        // Checked before any step, so the store must have been cleared on wake, ahead of anything
        // that reads its saved values on start.
        EXPECT_EQ(Prefs::HasKey("Cash"), tutorialStatus == 1);
        h.Step();
        EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f);
        GameManager::Instance()->LevelStart();
        EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f) << "with no listeners too";
    }
}

// Time freezes on start, and the frame that start runs in is already frozen: nothing turns and no
// game time passes before the level starts, whatever scale the scene before it left running.
TEST(GameManager, TheGameScenesFirstFrameAddsNoGameTime) {
    Testing::GameHarness h;
    Engine::SceneObject* spinner = nullptr;
    h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) {
        s.CreateRoot("GM")->AddComponent<GameManager>();
        spinner = s.CreateRoot("Spinner");
        spinner->AddComponent<_Tools::Helpers::Rotator>();
    });
    const Engine::Quaternion before = spinner->GetTransform().GetLocalRotation();
    h.Step(3);
    EXPECT_EQ(Engine::Time::GameTime(), 0.0);
    EXPECT_EQ(Engine::Time::DeltaTime(), 0.0f);
    EXPECT_EQ(spinner->GetTransform().GetLocalRotation(), before);
    GameManager::Instance()->LevelStart();
    h.Step();
    // One default step is a sixtieth of a second, so exactly one frame has been counted since the
    // level started and none of the three frozen ones.
    EXPECT_FLOAT_EQ(static_cast<float>(Engine::Time::GameTime()), 1.0f / 60.0f);
    EXPECT_NE(spinner->GetTransform().GetLocalRotation(), before);
}

// The event fires once and is not replayed, so a component has to subscribe during wake or start
// of the first frame to hear it.
TEST(LoadManager, RaisesGameLoadOnceAtTheEndOfTheFirstFrame) {
    Testing::GameHarness h;
    GameLoadListener early, late;
    h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) { s.CreateRoot("LM")->AddComponent<LoadManager>(); });
    LoadManager::Instance()->OnGameLoad.Subscribe(&early, &GameLoadListener::OnGameLoad);
    h.runtime.GetClock().timeScale = 0;  // frozen game time does not hold it back
    h.Step();
    EXPECT_EQ(early.count, 1);
    LoadManager::Instance()->OnGameLoad.Subscribe(&late, &GameLoadListener::OnGameLoad);
    h.Step(10);
    EXPECT_EQ(early.count, 1);
    EXPECT_EQ(late.count, 0) << "a listener that subscribes after the first frame never hears it";
}

TEST(LevelManager, CyclesLevelScenes) {
    struct Case {
        int total, first, last;
        std::vector<int> expected;
    };
    // The next index is one past the last, and reaching the total wraps it to the first level
    // scene: with 6 scenes, 4 leads to 5 and 5 back to 4. In the second row 5 is already out of
    // range, so scene 4 repeats.
    const Case cases[] = {{6, 4, 4, {5, 4, 5}}, {4, 4, 4, {4, 4, 4}}};
    for (const Case& c : cases) {
        Testing::GameHarness h;
        Prefs::SetInt("TutorialStatus", 1);
        Prefs::SetInt("TotalSceneCount", c.total);
        Prefs::SetInt("FirstLevelSceneIndex", c.first);
        Prefs::SetInt("LastPlayedSceneIndex", c.last);
        h.runtime.CreateSceneNow(4, [&](Engine::Scene& s) { s.CreateRoot("LM")->AddComponent<LevelManager>(); });
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(LevelManager::Instance()->GetNextSceneIndex(), c.expected[i]);
            // The count of levels played starts at 1 and grows with each call, even when the scene
            // stays the same, so asking for the next index is not a free query.
            EXPECT_EQ(Prefs::GetInt("InGameLevelCount", 0), static_cast<int>(i) + 2);
        }
    }
}

TEST(Initializer, OpensTheSplashOnAFirstRunAndTheLastPlayedSceneAfterwards) {
    // The flag reads the other way round from its name: 0 means a first run, and 1 is stored once
    // the game has been opened.
    for (int firstTime : {0, 1}) {
        Testing::GameHarness h;
        Prefs::SetInt("FirstTimePlaying", firstTime);
        // Only scene 1 has content; the scenes opened after it stay empty and cannot load another,
        // which keeps the list at two entries.
        h.runtime.SetSceneSource([](int index, Engine::Scene& s) {
            if (index == 1) {
                s.CreateRoot("Init")->AddComponent<Initializer>();
                s.CreateRoot("Analytics")->AddComponent<AnalyticsInitializer>();
            }
        });
        h.runtime.LoadScene(1);
        h.Step(2);
        EXPECT_EQ(h.runtime.GetScenesOpened(), (std::vector<int>{1, firstTime ? 4 : 2}));
        EXPECT_EQ(Prefs::GetInt("FirstTimePlaying", 0), 1);
        EXPECT_EQ(Prefs::GetInt("TotalSceneCount", 0), 5);
        EXPECT_EQ(h.analytics.InitializeCalls(), 1);
    }
}

TEST(SplashBar, FillsOverItsLoadingTimeThenOpensTheGameScene) {
    Testing::GameHarness h;
    Engine::Image* fill = nullptr;
    h.runtime.CreateSceneNow(2, [&](Engine::Scene& s) {
        fill = s.CreateRoot("Fill")->AddComponent<Engine::Image>();
        auto* bar = s.CreateRoot("Bar")->AddComponent<_Game::UI::SplashBar>();
        Testing::FieldPoke::Set(*bar, "_fillMask", fill);
    });
    EXPECT_EQ(fill->GetFillAmount(), 0.0f);
    // 90 frames are 1.5 s and fill half the bar, so loading takes 3 s. The tolerance allows for a
    // few frames either way.
    h.Step(90, 1.0 / 60);
    EXPECT_NEAR(fill->GetFillAmount(), 0.5f, 0.02f);
    // 190 frames in all, about 3.17 s, are enough to pass the end of the loading time.
    h.Step(100, 1.0 / 60);
    EXPECT_EQ(h.runtime.GetScenesOpened().back(), 4);
}
