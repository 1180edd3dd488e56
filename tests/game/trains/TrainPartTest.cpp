// Train parts and trains: spawning engine and carriages, the gap, the part limits, removal in
// groups, the active-part registry, the saved length and the trail of the last part.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/trains/SmallTrainEngine.h"
#include "game/trains/SmallTrainPart.h"
#include "game/trains/TrainPartManager.h"
#include "game/trains/TrainTrackFollower.h"
#include "tests/game/trains/TrainScene.h"

namespace TrainTests {
namespace {

using _Game::Managers::TrainPartManager;
using ::testing::ElementsAre;

// Each count is the first one strictly past its delay: 3 frames would be exactly 0.05 s and 6
// frames exactly 0.1 s, where rounding would decide the result.
constexpr int kFramesPastPoofDelay = 4;   // 4/60 s > 0.05 s
constexpr int kFramesPastTrailDelay = 7;  // 7/60 s > 0.1 s

struct EmptySpawnCase {
    bool showEffect;
    int poofs;
};

class SpawnOnEmptyTrain : public ::testing::TestWithParam<EmptySpawnCase> {};

// One spawn on an empty train fills two places. The flag decides only about the engine's poof, so
// the counts are 2 with it and 1 without.
TEST_P(SpawnOnEmptyTrain, BuildsAnEngineAndACarriageAGapBehind) {
    TrainScene world;
    world.Build();
    EXPECT_TRUE(world.Generator(TrainCategory::Small).SpawnPart(GetParam().showEffect));

    const auto& train = world.Holder(TrainCategory::Small);
    ASSERT_EQ(train.GetTrainLength(), 2);
    // The casts tell engine from carriage by type, which the length and the distances cannot do.
    EXPECT_NE(dynamic_cast<_Game::Train::SmallTrainEngine*>(train.GetPart(0)), nullptr);
    EXPECT_NE(dynamic_cast<_Game::Train::SmallTrainPart*>(train.GetPart(1)), nullptr);
    // Distances count from the start of the track, so the carriage begins before it, at a negative
    // value.
    EXPECT_THAT(world.Distances(TrainCategory::Small), ElementsAre(0.0f, -2.5f));
    EXPECT_EQ(world.Stored("Small"), 2);
    // Spawned parts hang under the generator's own object.
    EXPECT_EQ(&train.GetPart(0)->GetTransform().GetParent()->GetSceneObject(),
              &world.Generator(TrainCategory::Small).GetSceneObject());

    // A poof appears only after its delay, so counting right after the spawn would be too early.
    world.Step(kFramesPastPoofDelay);
    EXPECT_EQ(world.ActivePoofs(), GetParam().poofs) << "the carriage behind a new engine always poofs";
}

INSTANTIATE_TEST_SUITE_P(Effects, SpawnOnEmptyTrain,
                         ::testing::Values(EmptySpawnCase{true, 2}, EmptySpawnCase{false, 1}));

TEST(TrainSpawn, ALaterCarriageJoinsAGapBehindWhereTheLastPartIsNow) {
    TrainScene world;
    world.Build();
    world.Generator(TrainCategory::Small).SpawnPart(true);
    // The engine is now at 2.5 and the carriage at 0. A third part placed by its fixed slot from
    // the start would stand at -5, a gap of 5, while one placed from the last part's current
    // distance stands at -2.5.
    world.Step(30);  // half a second at speed 5: the carriage has reached 0
    world.Generator(TrainCategory::Small).SpawnPart(true);

    const std::vector<float> d = world.Distances(TrainCategory::Small);
    ASSERT_EQ(d.size(), 3u);
    // Compared with a tolerance because the distances are summed up over 30 frames of
    // floating-point steps.
    EXPECT_NEAR(d[1] - d[2], 2.5f, 1e-4);
    EXPECT_NEAR(d[0] - d[1], 2.5f, 1e-4);
    EXPECT_EQ(world.Stored("Small"), 3);
}

TEST(TrainSpawn, APartFreshFromItsPoolIsHiddenUntilItsFirstFrameHasPlacedIt) {
    TrainScene world;
    world.Build();
    world.Generator(TrainCategory::Small).SpawnPart(false);
    const auto& carriage = *world.Holder(TrainCategory::Small).GetPart(1);
    // Child 0 is "Structure", the first child that `MakePartPrefab` creates.
    const Engine::SceneObject& body = carriage.GetTransform().GetChild(0)->GetSceneObject();

    EXPECT_FALSE(body.IsActiveSelf());
    EXPECT_EQ(carriage.GetTransform().GetPosition(), Engine::Vector3(0, 0, 0)) << "where its pool left it";

    world.Step();
    EXPECT_TRUE(body.IsActiveSelf());
    const float distance = carriage.GetFollower()->GetDistanceTravelled();
    // A negative distance wraps round the 100 long track: about -2.5 reads as x of about 97.5.
    EXPECT_NEAR(carriage.GetTransform().GetPosition().x, 100 + distance, 1e-3) << "on the track, looped";
}

TEST(TrainSpawn, AFullTrainRefusesAndChangesNothing) {
    TrainScene world;
    world.Build();
    world.Fill(TrainCategory::Small, 10);
    // The limit of 10 is the holder's default, as the scene configures nothing but its category.
    EXPECT_TRUE(world.Holder(TrainCategory::Small).IsMaxedOut());
    EXPECT_FALSE(world.Generator(TrainCategory::Small).SpawnPart(true));
    EXPECT_EQ(world.Holder(TrainCategory::Small).GetTrainLength(), 10);
    EXPECT_EQ(world.Stored("Small"), 10);
}

TEST(TrainSpawn, ATrainOfAtMostOnePartGetsItsEngineAlone) {
    TrainScene world;
    world.Build();
    // With room for one part the engine fills the train. The carriage that would come with it is
    // left out and the spawn still counts as a success.
    world.Configure(world.Holder(TrainCategory::Medium), R"({"_maxPartAmount": 1})");
    EXPECT_TRUE(world.Generator(TrainCategory::Medium).SpawnPart(true));
    EXPECT_EQ(world.Holder(TrainCategory::Medium).GetTrainLength(), 1);
}

// The spawns go straight to the generators, so they work although the tracks of three of the four
// categories are still closed.
TEST(TrainSpawn, EveryTrainSavesItsLengthUnderItsCategoryAfterEveryChange) {
    TrainScene world;
    world.Build();
    for (int c = 0; c < 4; ++c) {
        const auto category = static_cast<TrainCategory>(c);
        // Starts at 2 because an empty train gets engine and carriage in one spawn. From there
        // each `Fill` adds a single part, so every save is looked at.
        for (int length = 2; length <= 4; ++length) {
            world.Fill(category, length);
            EXPECT_EQ(world.Stored(kCategories[c]), length) << kCategories[c];
        }
        // Two groups of 2 empty the train, and its key is then written as 0 rather than left at 4.
        world.Holder(category).RemoveTrainParts(2);
        EXPECT_EQ(world.Stored(kCategories[c]), 0) << kCategories[c];
    }
}

struct RemoveCase {
    int groupSize;
    int length;
    // Parts that made up whole groups. A lone engine removed along with them is not counted.
    int returned;
    int left;
};

class RemoveTrainParts : public ::testing::TestWithParam<RemoveCase> {};

// Whole groups go, counted as length / groupSize rounded down. What remains stays unless it is a
// single part: 5 parts in twos return 4 and leave 0, because the engine goes too, while 5 in
// threes return 3 and leave 2. With fewer parts than one group, as 2 in threes, nothing changes.
TEST_P(RemoveTrainParts, RemovesWholeGroupsFromTheBackAndNeverLeavesALoneEngine) {
    const RemoveCase& c = GetParam();
    TrainScene world;
    world.Build();
    world.Fill(TrainCategory::Small, c.length);
    auto& train = world.Holder(TrainCategory::Small);
    std::vector<Engine::SceneObject*> parts;
    // Collected before the removal, since the train can no longer reach the removed parts
    // afterwards.
    for (int i = 0; i < c.length; ++i) parts.push_back(&train.GetPart(i)->GetSceneObject());

    EXPECT_EQ(train.RemoveTrainParts(c.groupSize), c.returned);
    EXPECT_EQ(train.GetTrainLength(), c.left);
    EXPECT_EQ(world.Stored("Small"), c.left);
    // Only Small has parts here, so the registry shared by all trains has to match its length.
    EXPECT_EQ(static_cast<int>(TrainPartManager::TrainParts.size()), c.left);
    // Removal starts at the back: of 5 parts in threes, 0 and 1 stay active and 2 to 4 are put
    // away.
    for (int i = 0; i < c.length; ++i) EXPECT_EQ(parts[i]->IsActiveSelf(), i < c.left) << "part " << i;
}

INSTANTIATE_TEST_SUITE_P(Groups, RemoveTrainParts,
                         ::testing::Values(RemoveCase{2, 3, 2, 0}, RemoveCase{2, 4, 4, 0},
                                           RemoveCase{2, 5, 4, 0}, RemoveCase{2, 7, 6, 0},
                                           RemoveCase{2, 10, 10, 0}, RemoveCase{3, 5, 3, 2},
                                           RemoveCase{3, 2, 0, 2}));

TEST(TrainPartRegistry, CountsEveryActivePartOfEveryTrainAgainstTheGlobalLimit) {
    TrainScene world;
    world.Build();
    // 9 + 3 * 10 = 39, one short of the limit of 40. Every engine takes up a place as well.
    world.Fill(TrainCategory::Small, 9);
    for (TrainCategory c : {TrainCategory::Medium, TrainCategory::Large, TrainCategory::SuperLarge})
        world.Fill(c, 10);
    EXPECT_EQ(TrainPartManager::TrainParts.size(), 39u);
    EXPECT_FALSE(TrainPartManager::Instance()->IsMaxedOut());

    world.Generator(TrainCategory::Small).SpawnPart(false);
    EXPECT_TRUE(TrainPartManager::Instance()->IsMaxedOut()) << "40 parts, engines included";
}

TEST(TrainTrail, TheLastPartLosesItsTrailAtOnceAndTheNewLastShowsItsOwnSoonAfter) {
    TrainScene world;
    world.Build();
    world.Generator(TrainCategory::Small).SpawnPart(false);
    EXPECT_THAT(world.TrailsShown(TrainCategory::Small), ElementsAre(false, false));
    world.Step(kFramesPastTrailDelay);
    // Engine and carriage of one spawn each show their trail when their own wait ends; waiting
    // trail routines are not cancelled, and only a load hides all but the last again.
    EXPECT_THAT(world.TrailsShown(TrainCategory::Small), ElementsAre(true, true));

    world.Generator(TrainCategory::Small).SpawnPart(false);
    // Only the part that was last until now is switched off, within the spawn itself. The engine
    // keeps the trail it already shows.
    EXPECT_THAT(world.TrailsShown(TrainCategory::Small), ElementsAre(true, false, false));
    world.Step(kFramesPastTrailDelay);
    // The middle part stays dark, as its own wait ended before the spawn and nothing turns its
    // trail on again.
    EXPECT_THAT(world.TrailsShown(TrainCategory::Small), ElementsAre(true, false, true));
}

}  // namespace
}  // namespace TrainTests
