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
    EXPECT_EQ(r.report["faults"], nlohmann::json({{"scene", 0}, {"player", 0}})) << r.output;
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

TEST(GameReport, TheHistoryRunsOnOverLaunchesOfOneSave) {
    TempDir dir;
    const std::string save = dir / "save.db";
    // The first play: the tutorial's build-up and carriage, each with what it brought.
    E2E::Run first = RunGame("--autoplay --frames 1200 --save " + save, dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json before = first.report.at("history");
    ASSERT_GE(before.size(), 2u) << before;
    EXPECT_EQ(before[0].at("kind"), "WeaponBuildUp");
    EXPECT_EQ(before[0].at("level"), 2);
    EXPECT_TRUE(before[0].at("price").is_number());
    EXPECT_EQ(before[1], (nlohmann::json{{"t", before[0]["t"]}, {"kind", "tower"}, {"level", 2},
                                         {"price", nullptr}, {"cash", before[0]["cash"]}}));
    const double clock = first.report.at("store").at("GameSeconds").get<double>();
    EXPECT_GE(clock, before.back().at("t").get<double>());
    {
        auto store = Engine::Store::Open(save);
        store->SetFloat("Cash", 5000);
    }
    E2E::Run second = RunGame("--autoplay --frames 600 --save " + save, dir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json& after = second.report.at("history");
    ASSERT_GT(after.size(), before.size()) << "the second launch bought nothing";
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
    // The clock runs on from where the first launch left it, and no entry goes back in time.
    EXPECT_GE(after[before.size()].at("t").get<double>(), clock);
    for (std::size_t i = 1; i < after.size(); ++i) EXPECT_GE(after[i]["t"], after[i - 1]["t"]) << i;
    // A merge names the train it filled, whose track was open before it.
    int open = 0;
    for (const nlohmann::json& entry : after) {
        if (entry.at("kind") == "track") open = entry.at("level").get<int>();
        if (entry.at("kind") != "merge") continue;
        EXPECT_GE(entry.at("level").get<int>(), 1) << entry;
        EXPECT_LT(entry.at("level").get<int>(), open) << entry;
    }
    // Every purchase of the save's life is in it, once, under the name it is counted by.
    for (const auto& [kind, count] : second.report.at("purchases").items()) {
        long long listed = 0;
        for (const nlohmann::json& entry : after) listed += entry.at("kind") == kind;
        EXPECT_EQ(listed, count.get<long long>()) << kind;
    }
    // A launch that plays nothing (nobody taps start) adds nothing, even with a track left bare.
    ASSERT_GE(second.report.at("tracks_open").get<int>(), 2) << "the second launch opened no track";
    {
        auto store = Engine::Store::Open(save);
        store->SetInt("Medium", 0);
    }
    E2E::Run third = RunGame("--frames 120 --save " + save, dir);
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(third.report.at("trains").at("Medium"), 0);
    EXPECT_EQ(third.report.at("history"), after);
}
