// The staged first play and the tabs: the weapon page alone, then the train tab and page on
// the first build-up tap, then everything on the first carriage tap, which ends the tutorial.
#include "InterfaceTest.h"

namespace InterfaceTests {
namespace {

class FirstPlay : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        game.store->SetFloat("Cash", 100);
        Load();
        // The level cleared the store of an unfinished first play.
        _Game::Persistent::Inventory::SetItemValue("Cash", 100);
        Start();
        game.Step();
    }
};

TEST_F(FirstPlay, RevealsTheInterfaceInTwoStepsAndEndsTheTutorialOnTheFirstCarriageTap) {
    EXPECT_TRUE(Shown(kWeaponTab));
    EXPECT_TRUE(Shown(kBuildUp));
    EXPECT_FALSE(Shown(kSpeed));
    EXPECT_FALSE(Shown(kWeaponIncome));
    EXPECT_FALSE(Shown(kTrainTab));
    EXPECT_FALSE(Shown(kTrainPage));

    ASSERT_TRUE(Tap(kBuildUp));
    game.Step(10);
    EXPECT_TRUE(Shown(kTrainTab));
    EXPECT_GT(Scale(kTrainTab), 1.0f) << "the train tab pulses";
    EXPECT_TRUE(Shown(kAddTrain));
    EXPECT_FALSE(Shown(kAddTrack));
    EXPECT_FALSE(Shown(kTrainIncome));
    EXPECT_EQ(game.store->GetInt("TutorialStatus", 0), 0);

    ASSERT_TRUE(Tap(kAddTrain));
    for (const char* button : {kAddTrain, kAddTrack, kTrainIncome}) EXPECT_TRUE(Shown(button)) << button;
    for (const char* button : {kSpeed, kWeaponIncome}) EXPECT_TRUE(Object(button).IsActiveSelf()) << button;
    EXPECT_TRUE(Shown(kWeaponTab));
    EXPECT_EQ(game.store->GetInt("TutorialStatus", 0), 1);
    EXPECT_EQ(game.store->GetInt("FirstTimePlaying", 0), 1);
}

TEST_F(FirstPlay, ASecondBuildUpTapDoesNotPulseTheTrainTabAgain) {
    Tap(kBuildUp);
    game.Step();     // a player's next tap comes frames later
    Tap(kTrainTab);  // stops the pulse and shows the train page alone
    EXPECT_EQ(Scale(kTrainTab), 1.0f);
    Tap(kWeaponTab);
    Tap(kBuildUp);
    game.Step(10);
    EXPECT_EQ(Scale(kTrainTab), 1.0f);
}

TEST_F(FirstPlay, TabClicksShowOnePageAndBringTheirTabToTheFront) {
    Tap(kBuildUp);
    game.Step();
    Tap(kAddTrain);
    game.Step();
    ASSERT_TRUE(Tap(kWeaponTab));
    EXPECT_TRUE(Shown(kWeaponPage));
    EXPECT_FALSE(Shown(kTrainPage));
    EXPECT_EQ(Object(kWeaponTab).GetTransform().GetSiblingIndex(), 1) << "drawn last, on top";
    ASSERT_TRUE(Tap(kTrainTab));
    EXPECT_TRUE(Shown(kTrainPage));
    EXPECT_FALSE(Shown(kWeaponPage));
    EXPECT_EQ(Object(kTrainTab).GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(Scale(kTrainTab), 1.0f) << "the click ends the reveal pulse";
}

}  // namespace
}  // namespace InterfaceTests
