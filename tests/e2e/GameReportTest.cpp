#include <gtest/gtest.h>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

TEST(GameReport, SavedTrainsAndTracksAreRebuiltAndReported) {
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
        store->SetInt("Small", 5);
        store->SetInt("Medium", 3);
        store->SetInt("TrackAmount", 1);
        store->SetFloat("Cash", 100);
    }
    E2E::Run r = RunGame("--frames 120 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report["trains"], nlohmann::json({{"Small", 5}, {"Medium", 3}, {"Large", 0}, {"SuperLarge", 0}}));
    EXPECT_EQ(r.report["active_train_parts"], 8);
    EXPECT_EQ(r.report["tracks_open"], 2);
    EXPECT_EQ(r.report["cash"].get<float>(), 100.0f);
    EXPECT_EQ(r.report["merges"], 0);
    EXPECT_EQ(r.report["purchases"]["Train"], 0);
    EXPECT_EQ(r.report["log"]["error"], 0) << "the real scene is wired completely";
}
