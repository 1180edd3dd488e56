#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "RunGame.h"

using E2E::RunGame;
using E2E::TempDir;

// In a window nobody continues the consent screen but the player: a tap on its Continue button
// (the middle of the 540x960 window, a little below centre) opens the start-up scene and then the
// splash; a tap anywhere else does not. A window's frames last as long as the machine takes, so a
// slow one may be past the splash within these 30 frames: only the start of the flow is certain.
TEST(ConsentScreen, ATapOnContinueOpensTheStartUpSceneAndATapElsewhereDoesNot) {
    struct Case {
        const char* tap;
        bool continues;
    };
    const Case cases[] = {{"[270, 375]", true}, {"[20, 20]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        TempDir dir;
        {
            std::ofstream script(dir / "input.jsonl");
            script << "{\"frame\": 10, \"taps\": [" << c.tap << "]}\n";
        }
        E2E::Run r = RunGame("--frames 30 --save :memory: --input " + (dir / "input.jsonl"), dir, true);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::vector<int> scenes = r.report["scenes_opened"].get<std::vector<int>>();
        if (c.continues && scenes.size() > 3) scenes.resize(3);
        EXPECT_EQ(scenes, (c.continues ? std::vector<int>{0, 1, 2} : std::vector<int>{0}));
    }
}

// The answer is the player's: saved once they tap Continue, honoured on every later launch
// (the screen then continues by itself), and kept through the new tutorial's cleared store.
TEST(ConsentScreen, AnAnswerIsSavedAndTheNextLaunchSkipsTheNotice) {
    TempDir dir;
    {
        std::ofstream script(dir / "input.jsonl");
        script << "{\"frame\": 10, \"taps\": [[270, 375]]}\n";
    }
    const std::string save = " --save " + (dir / "save.db");
    E2E::Run first = RunGame("--frames 30 --input " + (dir / "input.jsonl") + save, dir, true);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report.at("store").at("ConsentAccepted"), 1);

    E2E::Run second = RunGame("--frames 400" + save, dir, true);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto scenes = second.report.at("scenes_opened").get<std::vector<int>>();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[1], 1) << "continued without a tap";
    EXPECT_EQ(scenes.back(), 3) << "reached the game and its interface, whose tutorial clears the store";
    EXPECT_EQ(second.report.at("store").at("ConsentAccepted"), 1);
}

TEST(ScriptedInput, ABadScriptStopsTheRunBeforeTheFirstFrameNamingItsLine) {
    TempDir dir;
    {
        std::ofstream script(dir / "input.jsonl");
        script << "{\"frame\": 1}\n{\"frame\": \"two\"}\n";
    }
    E2E::Run r = RunGame("--frames 10 --save :memory: --input " + (dir / "input.jsonl"), dir);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("input.jsonl:2"), std::string::npos) << r.output;
    EXPECT_TRUE(r.report.is_null());
}
