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
    // Engine first at the start, each part a gap behind the one before; the game waits for its
    // start tap, so no time has passed for a trail to show.
    const nlohmann::json& small = r.report.at("train_parts").at("Small");
    ASSERT_EQ(small.size(), 5u);
    for (std::size_t i = 0; i < small.size(); ++i) {
        EXPECT_EQ(small[i].at("distance").get<float>(), -2.5f * static_cast<float>(i)) << i;
        EXPECT_EQ(small[i].at("trail"), false) << i;
    }
    EXPECT_EQ(r.report.at("train_parts").at("Medium").size(), 3u);
    EXPECT_TRUE(r.report.at("train_parts").at("Large").empty());
}
