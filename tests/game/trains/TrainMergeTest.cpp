// Merging: spawn counts per group, trains that fill up part-way, the cascade through the
// categories, closed tracks, and the merge notification.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/trains/TrainMergeManager.h"
#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "game/ui/MergePanel.h"
#include "tests/game/trains/TrainScene.h"

namespace TrainTests {
namespace {

using _Game::UI::MergePanel;
using ::testing::ElementsAre;

// Train lengths in parts, engine included, before and after one merge request.
struct MergeCase {
    int small, medium;
    int smallAfter, mediumAfter;
};

class SmallIntoMedium : public ::testing::TestWithParam<MergeCase> {};

// A train of n parts, n at least 3, gives n / 2 spawns, rounded down, and is emptied whole. The
// first spawn on an empty train adds two parts, each later one adds one: 5 parts make 2 spawns, so
// Medium goes from 0 to 3. Spawns that find the next train full are lost, but a train that is
// already full at the start stops the merge and Small keeps its parts.
TEST_P(SmallIntoMedium, EachGroupOfTwoBecomesOneSpawnOnTheNextTrain) {
    const MergeCase& c = GetParam();
    TrainScene world;
    world.Build();
    world.OpenTrack(TrainCategory::Medium);  // Large stays closed: nothing merges on
    world.Fill(TrainCategory::Small, c.small);
    world.Fill(TrainCategory::Medium, c.medium);

    MergePanel::OnTrainMerge.Raise();

    EXPECT_EQ(world.Holder(TrainCategory::Small).GetTrainLength(), c.smallAfter);
    EXPECT_EQ(world.Holder(TrainCategory::Medium).GetTrainLength(), c.mediumAfter);
    // The default of 0 lets a key that was never written pass like one saved as 0, as for Medium
    // in the case {2, 0, 2, 0}.
    EXPECT_EQ(world.Stored("Small", 0), c.smallAfter);
    EXPECT_EQ(world.Stored("Medium", 0), c.mediumAfter);
    // Medium often ends above the threshold, for instance at 6, yet the closed Large track keeps
    // it from merging on in the same request.
    EXPECT_EQ(world.Holder(TrainCategory::Large).GetTrainLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SmallIntoMedium,
                         ::testing::Values(MergeCase{2, 0, 2, 0},      // below the threshold of 3
                                           MergeCase{3, 0, 0, 2},      // 1 spawn: engine and carriage
                                           MergeCase{4, 0, 0, 3},      // 2 spawns
                                           MergeCase{5, 0, 0, 3},      // 2 spawns, the lone engine goes
                                           MergeCase{10, 0, 0, 6},     // 5 spawns
                                           MergeCase{7, 4, 0, 7},      // 3 more carriages
                                           MergeCase{10, 9, 0, 10},    // fills part-way: 4 groups lost
                                           MergeCase{3, 10, 3, 10}));  // the next train is full

// Small's 10 parts make 5 spawns and lift Medium from 5 to 10, then Medium's 10 make 5 spawns on
// the empty Large train: 2 parts and 4 more, 6 in all. The order matters: with Medium handled
// first, its 5 parts would give Large only 3, and Medium would end with the 6 parts made from
// Small.
TEST(TrainMerge, OneRequestCarriesPartsUpThroughSeveralCategoriesInListOrder) {
    TrainScene world;
    world.Build();
    world.OpenTrack(TrainCategory::Medium);
    world.OpenTrack(TrainCategory::Large);
    world.Fill(TrainCategory::Small, 10);
    world.Fill(TrainCategory::Medium, 5);

    MergePanel::OnTrainMerge.Raise();

    EXPECT_EQ(world.Holder(TrainCategory::Small).GetTrainLength(), 0);
    EXPECT_EQ(world.Holder(TrainCategory::Medium).GetTrainLength(), 0) << "grew to 10, then merged on";
    // No frame has run since the merge, so the engine still stands at 0 and each carriage a gap of
    // 2.5 behind the part before it.
    EXPECT_THAT(world.Distances(TrainCategory::Large),
                ElementsAre(0.0f, -2.5f, -5.0f, -7.5f, -10.0f, -12.5f));
    EXPECT_EQ(world.Stored("Large"), 6);
}

TEST(TrainMerge, MergedPartsAppearWithTheirEffectAndLeftPartsGoBackToTheirPools) {
    TrainScene world;
    world.Build();
    world.OpenTrack(TrainCategory::Medium);
    world.Fill(TrainCategory::Small, 4);
    // Taken before the merge, because the holder no longer lists the part afterwards. The object
    // itself goes back to its pool, inactive.
    Engine::SceneObject& smallEngine = world.Holder(TrainCategory::Small).GetPart(0)->GetSceneObject();
    // `Fill` spawns without effects, but the carriage that comes with a new engine poofs
    // regardless. It must be over, or the count below would include it.
    world.Step(70);  // the poof of the first Small carriage has played and gone
    ASSERT_EQ(world.ActivePoofs(), 0);

    MergePanel::OnTrainMerge.Raise();
    // Four frames are 4/60 s, past the 0.05 s that a poof waits before it appears.
    world.Step(4);

    EXPECT_FALSE(smallEngine.IsActiveSelf());
    EXPECT_EQ(world.ActivePoofs(), 3) << "Medium engine and two carriages";
}

struct NotificationCase {
    const char* name;
    int small, medium;
    bool mediumOpen, largeOpen;
    // The values passed to the merge notification, in the order they were raised.
    std::vector<bool> events;
};

class MergeNotification : public ::testing::TestWithParam<NotificationCase> {};

// The mergers are asked in list order. Each one that cannot merge raises false, and the first that
// can raises true and ends the round. Three times false therefore means that all three were asked,
// while {false, true} means that Small was refused, Medium accepted and Large not asked.
TEST_P(MergeNotification, HidesForEachMergerUntilOneCanMergeAndThenShows) {
    const NotificationCase& c = GetParam();
    TrainScene world;
    world.Build();
    if (c.mediumOpen) world.OpenTrack(TrainCategory::Medium);
    if (c.largeOpen) world.OpenTrack(TrainCategory::Large);
    world.Fill(TrainCategory::Small, c.small);
    world.Fill(TrainCategory::Medium, c.medium);
    // A level start raises notifications too, so the list is emptied to leave only what the call
    // below raises.
    world.notifications.clear();

    world.scene->Find("Managers/TrainMergeManager")
        ->GetComponent<_Game::Managers::TrainMergeManager>()
        ->ToggleMergePanelUI();
    EXPECT_EQ(world.notifications, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Trains, MergeNotification,
    ::testing::Values(NotificationCase{"NothingCanMerge", 2, 0, true, true, {false, false, false}},
                      NotificationCase{"SmallCanMerge", 3, 0, true, false, {true}},
                      NotificationCase{"NextTrackClosed", 10, 0, false, false, {false, false, false}},
                      NotificationCase{"MediumCanMerge", 2, 3, true, true, {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MergeNotificationRefresh, FollowsLevelStartPurchasesTrackOpeningsAndEveryMergeRequest) {
    // The level is started by hand so that the exact list below also shows that the loading frame
    // raised nothing.
    TrainScene world({.startLevel = false});
    world.Build();
    world.StartLevel();
    EXPECT_EQ(world.notifications, (std::vector<bool>{false, false, false})) << "level start";

    world.SetCash(1000);
    // One short of the threshold, so the purchase brings Small to 3 and only the closed Medium
    // track still prevents a merge.
    world.Fill(TrainCategory::Small, 2);
    world.notifications.clear();
    TrainScene::Request(_Game::UI::Upgrade::AddTrain::OnTrainAddition);
    EXPECT_EQ(world.notifications, (std::vector<bool>{false, false, false})) << "Medium still closed";

    world.notifications.clear();
    TrainScene::Request(_Game::UI::Upgrade::AddTrack::OnTrackAddition);
    EXPECT_EQ(world.notifications, (std::vector<bool>{true})) << "Medium opened: Small (3) can merge";

    world.notifications.clear();
    // Small's 3 parts become 2 on Medium, which is below the threshold again, so each of the three
    // mergers raises false.
    MergePanel::OnTrainMerge.Raise();
    EXPECT_EQ(world.notifications, (std::vector<bool>{false, false, false})) << "after the merge";

    world.notifications.clear();
    MergePanel::OnTrainMerge.Raise();
    EXPECT_EQ(world.notifications, (std::vector<bool>{false, false, false}))
        << "refreshed though nothing merged";
}

}  // namespace
}  // namespace TrainTests
