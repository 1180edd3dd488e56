// Train loading at game load: saved lengths rebuild the trains, and afterwards only the last
// part of each train shows its trail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include <array>
#include <optional>

#include "tests/game/trains/TrainScene.h"

namespace TrainTests {
namespace {

using ::testing::ElementsAre;

struct LoadCase {
    const char* name;
    std::array<std::optional<int>, 4> saved;  // per category, absent when nullopt
    std::array<int, 4> lengths;
};

class TrainLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(TrainLoad, RebuildsEveryTrainFromItsSavedLengthAtGameLoad) {
    const LoadCase& c = GetParam();
    TrainScene world;
    for (int i = 0; i < 4; ++i)
        if (c.saved[i]) world.game.store->SetInt(kCategories[i], *c.saved[i]);
    world.Build();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(world.Holder(static_cast<TrainCategory>(i)).GetTrainLength(), c.lengths[i])
            << kCategories[i];
        // A rebuilt train saved its length at every spawn; one that built nothing keeps the key.
        const int stored = c.lengths[i] > 0 ? c.lengths[i] : c.saved[i].value_or(-1);
        EXPECT_EQ(world.Stored(kCategories[i]), stored) << kCategories[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    SavedLengths, TrainLoad,
    ::testing::Values(
        LoadCase{"TwoTrains", {5, 3, 0, 0}, {5, 3, 0, 0}},
        LoadCase{"NothingSaved", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, {0, 0, 0, 0}},
        LoadCase{"LengthOneBuildsNothing", {1, 2, std::nullopt, 10}, {0, 2, 0, 10}},
        LoadCase{"BeyondTheLimitStopsAtIt", {25, std::nullopt, std::nullopt, std::nullopt}, {10, 0, 0, 0}},
        LoadCase{"ExtremesAreClamped", {INT_MIN, -3, INT_MAX, std::nullopt}, {0, 0, 10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrainLoadParts, EnginesAndCarriagesStandAGapApartBehindTheStart) {
    TrainScene world({.startLevel = false});
    world.game.store->SetInt("Small", 5);
    world.Build();
    EXPECT_THAT(world.Distances(TrainCategory::Small), ElementsAre(0.0f, -2.5f, -5.0f, -7.5f, -10.0f));
}

TEST(TrainLoadParts, WithoutASavedLengthTheDefaultLengthIsBuilt) {
    TrainScene world;
    world.Build();
    world.Configure(world.Generator(TrainCategory::Medium), R"({"_defaultTrainPartAmount": 4})");
    world.Generator(TrainCategory::Medium).LoadTrain();
    EXPECT_EQ(world.Holder(TrainCategory::Medium).GetTrainLength(), 4);
    EXPECT_EQ(world.Stored("Medium"), 4);
}

TEST(TrainLoadTrails, OnlyTheLastPartShowsItsTrailOnceTheLevelRuns) {
    TrainScene world({.startLevel = false});
    world.game.store->SetInt("Small", 5);
    world.game.store->SetInt("Medium", 2);
    world.Build();

    world.Step(30);  // frozen before the start: no trail has shown yet
    EXPECT_THAT(world.TrailsShown(TrainCategory::Small), ElementsAre(false, false, false, false, false));

    world.StartLevel();
    world.Step(7);  // past the 0.1 s of every trail routine and of the load's clean-up after them
    EXPECT_THAT(world.TrailsShown(TrainCategory::Small), ElementsAre(false, false, false, false, true));
    EXPECT_THAT(world.TrailsShown(TrainCategory::Medium), ElementsAre(false, true));
}

}  // namespace
}  // namespace TrainTests
