// Tracks: buying them open in order up to "TrackMaxedOut", the saved count re-opens them at
// game load, and the starting track during the tutorial.
#include <gtest/gtest.h>

#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "tests/game/trains/TrainScene.h"

namespace TrainTests {
namespace {

using _Game::UI::Upgrade::AddTrack;
using _Game::UI::Upgrade::AddTrain;

// Same order as the `_trackDetails` list that `BuildObjects` gives the track manager, so index j
// here is the track the (j + 1)-th purchase opens.
constexpr TrainCategory kClosed[] = {TrainCategory::Medium, TrainCategory::Large, TrainCategory::SuperLarge};

// Opening a track has two effects, a visible track object and a generator that knows its track is
// available. Requiring both makes a half-done opening count as closed.
bool IsOpen(const TrainScene& world, TrainCategory category) {
    return world.Track(category).IsActiveSelf() && world.Generator(category).IsTrackAvailable();
}

TEST(TrackPurchase, OpensTheClosedTracksInOrderChargingEachPriceUntilMaxedOut) {
    TrainScene world;
    world.Build();
    world.SetCash(100000);  // enough for the fourth price too, so only the empty list refuses it
    // Each price is 15 times the one before. The three add up to 6025, which leaves 93975, still
    // above a further step of the same factor (84375).
    const float prices[] = {25, 375, 5625};
    float cash = 100000;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TrainScene::Request(AddTrack::OnTrackAddition), 1);
        cash -= prices[i];
        EXPECT_FLOAT_EQ(world.Cash(), cash) << "track " << i;
        EXPECT_EQ(world.tracksAdded, i + 1);
        // The amount counts opened tracks while the level runs one ahead of it: after the first
        // purchase they read 1 and 2.
        EXPECT_EQ(world.Stored("TrackAmount"), i + 1);
        EXPECT_EQ(world.Stored("TrackLevel"), i + 2);
        EXPECT_EQ(world.Stored("TrackMaxedOut"), i == 2 ? 1 : -1) << "written with the last track only";
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(IsOpen(world, kClosed[j]), j <= i) << "after " << i << ", track " << j;
    }

    // An empty list differs from a lack of cash: here the callback is not run at all, while the
    // next test expects it once.
    EXPECT_EQ(TrainScene::Request(AddTrack::OnTrackAddition), 0) << "no closed track left: no refresh";
    EXPECT_FLOAT_EQ(world.Cash(), cash);
    EXPECT_EQ(world.tracksAdded, 3);
    EXPECT_EQ(world.Stored("TrackAmount"), 3);
    EXPECT_EQ(world.Stored("TrackLevel"), 4);
}

TEST(TrackPurchase, WithoutEnoughCashNothingOpensButTheButtonRefreshes) {
    TrainScene world;
    world.Build();
    // Just under the first price of 25, so the cash alone refuses the purchase.
    world.SetCash(24.9f);
    EXPECT_EQ(TrainScene::Request(AddTrack::OnTrackAddition), 1);
    EXPECT_FALSE(IsOpen(world, TrainCategory::Medium));
    EXPECT_EQ(world.tracksAdded, 0);
    EXPECT_EQ(world.Stored("TrackAmount"), -1);
    EXPECT_FLOAT_EQ(world.Cash(), 24.9f);
}

struct TrackLoadCase {
    int saved;
    int open;
};

class TrackLoad : public ::testing::TestWithParam<TrackLoadCase> {};

TEST_P(TrackLoad, ReopensTheSavedNumberOfTracksWithoutChargingOrAnnouncing) {
    TrainScene world;
    // Has to be stored before `Build`, whose first frame ends with the game load that reads it.
    world.game.store->SetInt("TrackAmount", GetParam().saved);
    // Covers all three prices (6025), so a load that charged for its tracks would show in the
    // cash.
    world.SetCash(10000);
    world.Build();
    for (int j = 0; j < 3; ++j) EXPECT_EQ(IsOpen(world, kClosed[j]), j < GetParam().open) << "track " << j;
    // `Build` subscribes this counter before it runs the loading frame, so an opening announced by
    // the load would be counted.
    EXPECT_EQ(world.tracksAdded, 0);
    EXPECT_FLOAT_EQ(world.Cash(), 10000);
    // The load writes nothing back: a saved 5 stays 5 although only three tracks exist to open,
    // and the level and maxed-out keys stay unwritten.
    EXPECT_EQ(world.Stored("TrackAmount"), GetParam().saved);
    EXPECT_EQ(world.Stored("TrackMaxedOut"), -1);
    EXPECT_EQ(world.Stored("TrackLevel"), -1);
}

INSTANTIATE_TEST_SUITE_P(SavedCounts, TrackLoad,
                         ::testing::Values(TrackLoadCase{0, 0}, TrackLoadCase{2, 2}, TrackLoadCase{3, 3},
                                           TrackLoadCase{5, 3}));  // beyond the list: all open, rest ignored

TEST(TutorialTrack, TheStartingTrackIsHiddenUntilTheFirstCarriageRequestAffordableOrNot) {
    TrainScene world({.tutorialStatus = 0});
    world.Build();
    Engine::SceneObject& start = world.Track(TrainCategory::Small);
    EXPECT_FALSE(start.IsActiveSelf());

    // With no cash the purchase fails, so the reveal below cannot come from a carriage having been
    // bought.
    world.SetCash(0);
    EXPECT_EQ(TrainScene::Request(AddTrain::OnTrainAddition), 1) << "answered by the purchase handler only";
    EXPECT_TRUE(start.IsActiveSelf());

    // Hidden again by hand, because a track that is already visible could not show whether a
    // second request reveals it.
    start.SetActive(false);
    TrainScene::Request(AddTrain::OnTrainAddition);
    EXPECT_FALSE(start.IsActiveSelf()) << "only the first request reveals it";
}

TEST(TutorialTrack, OutsideTheTutorialTheStartingTrackIsNeverHidden) {
    TrainScene world({.tutorialStatus = 1});
    world.Build();
    EXPECT_TRUE(world.Track(TrainCategory::Small).IsActiveSelf());
    world.Track(TrainCategory::Small).SetActive(false);
    TrainScene::Request(AddTrain::OnTrainAddition);
    EXPECT_FALSE(world.Track(TrainCategory::Small).IsActiveSelf())
        << "no reveal handler outside the tutorial";
}

}  // namespace
}  // namespace TrainTests

// The managers subscribe to the interface's static requests, which outlive every scene: unloading
// the scene must take each subscription with it, or the next request calls a dead manager.
TEST(StaticRequests, TheTrainAndTrackManagersLeaveThemWhenTheirSceneUnloads) {
    using _Game::UI::Upgrade::AddTrack;
    using _Game::UI::Upgrade::AddTrain;
    // Status 0 adds the reveal handler to the train request, and no request is raised here, so
    // that handler is still waiting when the scene goes.
    for (int tutorialStatus : {0, 1}) {
        SCOPED_TRACE(tutorialStatus);
        TrainTests::TrainScene world({.tutorialStatus = tutorialStatus});
        world.Build();
        // Asserted first, since the checks after the unload would also hold if nothing had ever
        // subscribed.
        ASSERT_TRUE(AddTrain::OnTrainAddition.HasSubscribers());
        ASSERT_TRUE(AddTrack::OnTrackAddition.HasSubscribers());
        // The request to load is followed by one frame, and the subscriptions are checked only
        // after that frame.
        world.game.runtime.LoadScene(4);
        world.Step();
        EXPECT_FALSE(AddTrain::OnTrainAddition.HasSubscribers());
        EXPECT_FALSE(AddTrack::OnTrackAddition.HasSubscribers());
    }
}
