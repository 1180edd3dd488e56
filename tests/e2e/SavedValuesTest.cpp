// Saved values are the player's, not the designer's: one outside what the game can use is said on
// the terminal and read as the nearest usable value, and the game plays on.
#include <gtest/gtest.h>

#include <climits>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

// A save of a player past the tutorial, with `key` set to `value`.
void WriteSave(const TempDir& dir, const char* key, int value) {
    auto store = Engine::Store::Open(dir / "save.db");
    store->SetInt("TutorialStatus", 1);
    store->SetInt("FirstTimePlaying", 1);
    store->SetInt(key, value);
}

struct ResumeCase {
    const char* name;
    int saved;
};

class ResumedScene : public ::testing::TestWithParam<ResumeCase> {};

// Only a level is resumed: an index that names no scene, or one of the scenes that lead to the
// levels (which would load themselves again every frame), plays the game scene instead.
TEST_P(ResumedScene, ThatIsNoLevelPlaysTheGameScene) {
    TempDir dir;
    WriteSave(dir, "LastPlayedSceneIndex", GetParam().saved);
    E2E::Run r = RunGame("--frames 200 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("scenes_opened"), nlohmann::json({0, 1, 4, 3}));
    EXPECT_NE(
        r.output.find("LastPlayedSceneIndex " + std::to_string(GetParam().saved) + " is no level scene"),
        std::string::npos)
        << r.output;
}

INSTANTIATE_TEST_SUITE_P(Saved, ResumedScene,
                         ::testing::Values(ResumeCase{"BeyondTheScenes", 9}, ResumeCase{"TheConsent", 0},
                                           ResumeCase{"TheLoadingScene", 1}, ResumeCase{"TheInterface", 3},
                                           ResumeCase{"Negative", -5}, ResumeCase{"Largest", INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TrackCase {
    const char* name;
    int saved;
    int open;
};

class SavedTracks : public ::testing::TestWithParam<TrackCase> {};

// The report counts the tracks on the field; a saved count beyond the field opens them all, a
// negative one none beyond the first.
TEST_P(SavedTracks, AreClampedToTheFieldAndCountedAsTheyStand) {
    TempDir dir;
    WriteSave(dir, "TrackAmount", GetParam().saved);
    E2E::Run r = RunGame("--frames 120 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("tracks_open"), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Saved, SavedTracks,
                         ::testing::Values(TrackCase{"None", 0, 1}, TrackCase{"Two", 2, 3},
                                           TrackCase{"BeyondTheField", 5, 4}, TrackCase{"Negative", -2, 1},
                                           TrackCase{"Smallest", INT_MIN, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedLevels, AtTheLargestIntStayThereAfterAPurchaseAndTheReportCountsThem) {
    TempDir dir;
    WriteSave(dir, "TrainIncomeLevel", INT_MAX);
    E2E::Run r = RunGame("--frames 120 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("purchases").at("TrainIncome"), static_cast<long long>(INT_MAX) - 1);
}

}  // namespace

TEST(SavedKeys, ThatAreNoUtf8AreReportedWithReplacementCharacters) {
    TempDir dir;
    WriteSave(dir, "Bad\xff\xfeKey", 3);
    E2E::Run r = RunGame("--frames 30 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("store").at("Bad\xEF\xBF\xBD\xEF\xBF\xBDKey"), 3);
    EXPECT_NE(r.output.find("is not valid UTF-8"), std::string::npos) << r.output;
}
