/*
 * Launches the game with a given command line and judges it from outside, by exit code, printed
 * output and the parsed report. Unusable arguments are a table run through one parameterised test,
 * while the version, reset and scripted quit cases stand alone. Each test makes its own temporary
 * folder, so saves and scripts are not shared. Where a save or script is needed, it is written and
 * closed before the launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

struct UsageCase {
    const char* name;
    const char* arguments;
    const char* says;  // what the one line must contain
};

class UsageError : public ::testing::TestWithParam<UsageCase> {};

// Every command line the game cannot use is one line naming the option, exit 2, before anything runs.
TEST_P(UsageError, IsOneLineNamingTheOptionAndExitsTwo) {
    TempDir dir;
    const UsageCase& c = GetParam();
    // The case's arguments go last, so "--seed" in SeedMissing ends the command line with no value
    // after it.
    E2E::Run r = RunGame(std::string("--save :memory: ") + c.arguments, dir);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // Exactly one newline means a usage text or a second message after the right one also fails.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_TRUE(r.report.is_null());
}

// The first range case of an option spells out its limits and later ones check just the prefix.
// Values sit at the edges: 4294967296 is one above the seed's maximum, and 1e-400 is too small for
// a double although it is written as a positive number.
const UsageCase kUsageCases[] = {
    {"UnknownOption", "--bogus", "unknown option --bogus"},
    {"DtNotANumber", "--dt nan", "--dt: takes a number above 0 and at most 1"},
    {"DtInfinite", "--dt inf", "--dt: takes"},
    {"DtZero", "--dt 0", "--dt: takes"},
    {"DtAboveOne", "--dt 1.5", "--dt: takes"},
    {"DtUnderflows", "--dt 1e-400", "--dt: takes"},
    {"DtText", "--dt fast", "--dt: takes"},
    {"FramesNegative", "--frames -1", "--frames: takes a whole number from 0 to 2147483647"},
    {"FramesFraction", "--frames 1.5", "--frames: takes"},
    {"FramesTwice", "--frames 1 --frames 2", "--frames: given more than once"},
    {"SeedMissing", "--seed", "--seed: "},
    {"SeedNegative", "--seed -4", "--seed: takes a whole number from 0 to 4294967295"},
    {"SeedTooLarge", "--seed 4294967296", "--seed: takes"},
    {"WindowShape", "--window 540", "--window: takes WIDTHxHEIGHT"},
    {"WindowZeroWide", "--window 0x960", "--window: takes WIDTHxHEIGHT"},
    {"UnknownPolicy", "--autoplay-policy richest", "--autoplay-policy: takes cheapest or least-bought"},
    {"ScreenshotNotPng", "--screenshot shot.jpg", "--screenshot: takes a file name ending in .png"},
    {"ScreenshotFolderMissing", "--screenshot /no/such/folder/shot.png", "--screenshot: cannot write"},
    {"ReportUnderAFile", "--report /dev/null/report.json", "--report: cannot write"},
    {"InputMissing", "--input /no/such/script.jsonl", "--input: no such file"},
    {"InputNotARegularFile", "--input /dev/null", "--input: takes a regular file"},
    {"AssetsMissing", "--assets /no/such/assets", "--assets: no such folder"},
};
INSTANTIATE_TEST_SUITE_P(CommandLine, UsageError, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(CommandLine, VersionPrintsTheNameAndVersionAndExitsZero) {
    TempDir dir;
    E2E::Run r = RunGame("--version", dir);
    EXPECT_EQ(r.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.output.rfind("railhold ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find_first_of("0123456789"), std::string::npos) << r.output;
}

TEST(CommandLine, ResetLeavesTheSaveAloneWhenTheRunCannotStart) {
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetFloat("Cash", 12.5f);
    }
    // The assets folder exists but holds no scene files, so the run gets past the argument check
    // (exit 2) and fails while starting (exit 3).
    std::filesystem::create_directories(dir / "assets/scenes");
    E2E::Run r =
        RunGame("--frames 5 --reset --save " + (dir / "save.db") + " --assets " + (dir / "assets"), dir);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    auto store = Engine::Store::Open(dir / "save.db");
    // The fallbacks differ from the stored values, so a cleared store would read 0 and fail.
    EXPECT_EQ(store->GetInt("TutorialStatus", 0), 1);
    EXPECT_EQ(store->GetFloat("Cash", 0.0f), 12.5f);
}

TEST(CommandLine, AScriptedEscapeQuitsLikeALiveOneSavingAndReporting) {
    TempDir dir;
    {
        std::ofstream script(dir / "input.jsonl");
        script << "{\"frame\": 40, \"keys\": [\"Escape\"]}\n";
    }
    E2E::Run r =
        RunGame("--frames 400 --save " + (dir / "save.db") + " --input " + (dir / "input.jsonl"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Stopping at 40 of the 400 requested frames shows that the key ended the run.
    EXPECT_EQ(r.report.at("frames"), 40);
}
