// The game as a player starts it: a save past the tutorial with a Small train of five, a tap on
// the start control, two game minutes. Zombies come in, trains and fences kill them, and every
// kill's reward is in the cash.
#include <gtest/gtest.h>

#include <fstream>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

void WriteSave(const std::string& path) {
    auto store = Engine::Store::Open(path);
    store->SetInt("TutorialStatus", 1);
    store->SetInt("FirstTimePlaying", 1);
    store->SetInt("Small", 5);
    store->Commit();
}

/// Taps the centre of the start control, as the report of a short first run places it.
std::string TapStart(const TempDir& dir) {
    E2E::Run probe = RunGame("--frames 10 --save " + (dir / "probe.db"), dir);
    const auto& rect = probe.report["ui"]["buttons"]["Start"]["rect"];
    const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
    const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
    const std::string script = dir / "start.jsonl";
    std::ofstream(script) << R"({"frame": 5, "taps": [[)" << x << ", " << y << "]]}\n";
    return script;
}

}  // namespace

TEST(ZombieReport, TwoMinutesAfterTheStartTapZombiesHaveDiedUnderTrainsAndAtFencesAndPaidTheCash) {
    TempDir dir;
    WriteSave(dir / "probe.db");
    const std::string script = TapStart(dir);
    WriteSave(dir / "save.db");
    E2E::Run r = RunGame("--frames 7210 --seed 3 --input " + script + " --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(r.report["time_scale"], 1.0) << "the level started";
    const auto& zombies = r.report["zombies"];
    EXPECT_GT(zombies["spawned"].get<int>(), 40);
    EXPECT_GT(zombies["waves"].get<int>(), 30);
    EXPECT_GT(zombies["killed_by"]["train_contact"].get<int>(), 0);
    EXPECT_GT(zombies["killed_by"]["fence"].get<int>(), 0);
    int killedBySources = 0;
    float paidBySources = 0;
    for (const auto& [source, kills] : zombies["killed_by"].items()) {
        killedBySources += kills.get<int>();
        paidBySources += zombies["rewards_by"][source].get<float>();
    }
    EXPECT_EQ(zombies["killed"].get<int>(), killedBySources) << "every killer names itself";
    EXPECT_NEAR(zombies["rewards"].get<float>(), paidBySources, 1e-3f);
    EXPECT_NEAR(r.report["cash"].get<float>(), zombies["rewards"].get<float>(), 1e-3f);
    EXPECT_EQ(r.report["fence"], nlohmann::json({{"index", 0}, {"models", 4}}));
    EXPECT_EQ(r.report["log"]["error"], 0) << r.output;
}

TEST(ZombieReport, BeforeTheGameSceneThereIsNoFenceToReport) {
    TempDir dir;
    E2E::Run r = RunGame("--frames 5 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.report["fence"]["index"].is_null());
    EXPECT_EQ(r.report["zombies"]["spawned"], 0);
}
