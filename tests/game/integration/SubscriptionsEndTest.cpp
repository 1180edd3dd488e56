// The real game scene, loaded and left: every subscription a component made ends with it, so no
// static event keeps a handler of an object that is gone.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/data/AssetLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/economy/GameSpeed.h"
#include "game/player/PlayerScore.h"
#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "game/ui/BuildUp.h"
#include "game/ui/MergePanel.h"
#include "game/ui/SpeedModification.h"
#include "game/ui/SpeedUpPanel.h"
#include "game/ui/TrainIncome.h"
#include "game/ui/UpgradeFence.h"
#include "game/ui/WeaponIncome.h"
#include "game/zombies/ZombieHealth.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace _Game;

/// Every static event of the game, by name, with its current number of handlers.
std::vector<std::pair<std::string_view, std::size_t>> StaticEventSubscribers() {
    // The counts are read when the function is called, so it has to be called again after each
    // change of scene. The list is kept by hand: a new static event is covered only once it has a
    // line here.
    return {
        {"UpgradeFence::OnFenceUpgrade", UI::Upgrade::UpgradeFence::OnFenceUpgrade.SubscriberCount()},
        {"BuildUp::OnWeaponBuildUp", UI::Upgrade::BuildUp::OnWeaponBuildUp.SubscriberCount()},
        {"AddTrack::OnTrackAddition", UI::Upgrade::AddTrack::OnTrackAddition.SubscriberCount()},
        {"AddTrain::OnTrainAddition", UI::Upgrade::AddTrain::OnTrainAddition.SubscriberCount()},
        {"TrainIncome::OnTrainIncomeIncrease", UI::Upgrade::TrainIncome::OnTrainIncomeIncrease.SubscriberCount()},
        {"WeaponIncome::OnWeaponIncomeIncrease", UI::Upgrade::WeaponIncome::OnWeaponIncomeIncrease.SubscriberCount()},
        {"SpeedModification::OnSpeedModification",
         UI::Upgrade::SpeedModification::OnSpeedModification.SubscriberCount()},
        {"SpeedUpPanel::OnSpeedUp", UI::SpeedUpPanel::OnSpeedUp.SubscriberCount()},
        {"SpeedUpPanel::OnSlowDown", UI::SpeedUpPanel::OnSlowDown.SubscriberCount()},
        {"MergePanel::OnTrainMerge", UI::MergePanel::OnTrainMerge.SubscriberCount()},
        {"GameSpeed::OnSpeedModified", Managers::GameSpeed::OnSpeedModified.SubscriberCount()},
        {"PlayerScore::OnScoreUpdate", Player::PlayerScore::OnScoreUpdate.SubscriberCount()},
        {"ZombieHealth::OnZombieDeath", Enemy::ZombieHealth::OnZombieDeath.SubscriberCount()},
    };
}

}  // namespace

// Static events are shared by the whole process, so a handler left over by an earlier test in the
// same run would fail this one too.
TEST(Subscriptions, NoStaticEventKeepsAHandlerOnceTheGameSceneIsLeft) {
    Testing::GameHarness harness;
    Engine::AssetLibrary assets(RH_SOURCE_DIR "/assets");
    Engine::AnimationLibrary animations(assets.GetRoot());
    Engine::PhysicsWorld physics(harness.runtime);
    harness.runtime.SetServer<Engine::AnimationLibrary>(&animations);
    harness.runtime.SetSceneSource(Engine::MakeSceneSource(assets));
    harness.runtime.LoadScene(4);
    harness.Step(3);
    // Summed over all events, because a single event may rightly have no handler in this scene.
    // Without this check the zeros below would also hold for a scene that never subscribed to
    // anything.
    std::size_t listening = 0;
    for (const auto& [name, count] : StaticEventSubscribers()) listening += count;
    ASSERT_GT(listening, 10u) << "the game scene subscribes to the static events";

    // Another scene is loaded while the harness stays alive, so the handlers must go because their
    // components end and not because the engine shuts down.
    harness.runtime.LoadScene(0);
    // The frames give the change of scene time to finish before the counts are read.
    harness.Step(2);
    // Checked event by event, so a failure names the one that still has a handler.
    for (const auto& [name, count] : StaticEventSubscribers()) EXPECT_EQ(count, 0u) << name;
}
