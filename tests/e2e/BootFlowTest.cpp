/*
 * Runs the whole game through RunGame and judges it by exit code, output and JSON report. The boot
 * tests compare the order in which scenes opened, given the flags in the save; the bad-data tests
 * damage a scene file, a save or its path and check that the run stops or recovers. Each test has
 * its own TempDir, so no save carries over.
 */
#include <gtest/gtest.h>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {
// Drops the scenes opened after the first n, which the tests leave open: {0, 1, 2, 4} with n = 3
// gives {0, 1, 2}. A shorter list comes back whole.
std::vector<int> FirstScenes(const nlohmann::json& report, std::size_t n) {
    std::vector<int> scenes = report.at("scenes_opened").get<std::vector<int>>();
    if (scenes.size() > n) scenes.resize(n);
    return scenes;
}
}  // namespace

TEST(BootFlow, AFirstRunShowsTheSplashAndSoDoesTheNextWhileTheTutorialIsUnfinished) {
    TempDir dir;
    // Both runs use one save, so the second starts from what the first stored.
    for (int run = 0; run < 2; ++run) {
        E2E::Run r = RunGame("--frames 400 --save " + (dir / "save.db"), dir);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(FirstScenes(r.report, 5), (std::vector<int>{0, 1, 2, 4, 3})) << "run " << run;
        EXPECT_EQ(r.report.at("time_scale").get<float>(), 0.0f) << "waiting for the start tap";
    }
}

TEST(BootFlow, AFinishedTutorialOpensTheGameDirectlyAndKeepsItsFlags) {
    TempDir dir;
    {
        // The store closes with this block, before the game opens the same file.
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
        store->SetFloat("Cash", 42.5f);
    }
    E2E::Run r = RunGame("--frames 400 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(FirstScenes(r.report, 4), (std::vector<int>{0, 1, 4, 3}));
    EXPECT_EQ(r.report["store"]["TutorialStatus"], 1);
    EXPECT_EQ(r.report["store"]["Cash"].get<float>(), 42.5f);
}

TEST(BootFlow, ResetClearsTheSaveFirst) {
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
    }
    E2E::Run r = RunGame("--frames 10 --reset --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The flags saved above would skip scene 2, so its opening shows that they were cleared before
    // the boot read them.
    EXPECT_EQ(FirstScenes(r.report, 3), (std::vector<int>{0, 1, 2}));
}

TEST(BadData, ASceneFileCutShortStopsBeforeTheFirstFrameNamingTheFile) {
    TempDir dir;
    std::filesystem::copy(RH_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
    const std::string game = dir / "assets/scenes/Game.json";
    // Half the file lacks the closing brackets, so it cannot parse as JSON.
    std::filesystem::resize_file(game, std::filesystem::file_size(game) / 2);
    E2E::Run r = RunGame("--frames 10 --save :memory: --assets " + (dir / "assets"), dir);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("Game.json"), std::string::npos) << r.output;
    EXPECT_TRUE(r.report.is_null()) << "no frame ran, so no report";
}

TEST(BadData, ASaveOfRandomBytesIsMovedAsideAndTheGameRuns) {
    TempDir dir;
    {
        std::ofstream junk(dir / "save.db", std::ios::binary);
        // The formula gives the same bytes on every run, beginning 0, 138, 25, so a failure can be
        // repeated.
        for (int i = 0; i < 4096; ++i) junk.put(static_cast<char>((i * 7919) % 251));
    }
    E2E::Run r = RunGame("--frames 30 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("corrupt"), std::string::npos) << r.output;
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        movedAside |= entry.path().filename().string().starts_with("save.db.corrupt-");
    EXPECT_TRUE(movedAside);
}

TEST(BadData, AnUnwritableSaveLocationIsAClearError) {
    TempDir dir;
    { std::ofstream file(dir / "not-a-folder"); }
    // A regular file stands where the path needs a folder, which fails whatever the user's
    // permissions.
    E2E::Run r = RunGame("--frames 10 --save " + (dir / "not-a-folder") + "/save.db", dir);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("not-a-folder"), std::string::npos) << r.output;
}
