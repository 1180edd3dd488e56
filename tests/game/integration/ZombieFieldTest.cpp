// The real game scene with its zombie field and fences: two game minutes after the level
// starts, zombies have come in on the navigation mesh, trains have run some down, fences have
// killed others, and the cash is exactly what the kills paid.
#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/data/AssetLibrary.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/defences/FenceManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/toolkit/Prefs.h"
#include "game/zombies/ZombieTally.h"
#include "tests/support/GameHarness.h"

namespace {

using _Game::Enemy::KillSource;
using _Game::Enemy::ZombieTally;

// Turns a kill source into its index in killedBy.
std::size_t Slot(KillSource source) { return static_cast<std::size_t>(source); }

// The servers are registered and the save is filled before LoadScene, and the level starts only
// after the frames in which the game loads.
TEST(ZombieField, TwoMinutesOfPlayPayEveryKillIntoTheCash) {
    Testing::GameHarness game;
    Engine::AssetLibrary assets(RH_SOURCE_DIR "/assets");
    Engine::AnimationLibrary animations(assets.GetRoot());
    game.runtime.SetServer<Engine::AnimationLibrary>(&animations);
    Engine::PhysicsWorld physics(game.runtime);
    game.runtime.SetServer<Engine::PhysicsWorld>(&physics);
    Engine::NavWorld navigation(game.runtime);
    game.runtime.SetServer<Engine::NavWorld>(&navigation);
    game.store->SetInt("TutorialStatus", 1);
    game.store->SetInt("FirstTimePlaying", 1);
    game.store->SetInt("Small", 5);
    _Game::Persistent::Inventory::ClearInventory();
    // Kills and rewards are static totals; they must start at zero for the cash to be comparable
    // with them.
    ZombieTally::Reset();
    game.runtime.SetSceneSource(Engine::MakeSceneSource(assets));
    game.runtime.LoadScene(4);
    game.Step(2);

    // Checked before LevelStart, so the fence is known to come from loading the game and not from
    // starting the level.
    auto* fences = _Game::Managers::FenceManager::Instance();
    ASSERT_NE(fences, nullptr);
    EXPECT_TRUE(fences->IsLoaded()) << "the saved fence is shown once the game has loaded";
    EXPECT_EQ(fences->FenceIndex(), 0);

    _Game::Managers::GameManager::Instance()->LevelStart();
    game.Step(120 * 60);

    EXPECT_GT(ZombieTally::spawned, 20);
    // 120 seconds with a wave every 3 seconds give about 40, so the limit asks for half of them.
    EXPECT_GT(ZombieTally::waves, 20) << "a wave every 3 s at build-up level 1";
    EXPECT_GT(ZombieTally::killedBy[Slot(KillSource::TrainContact)], 0) << "trains run zombies down";
    EXPECT_GT(ZombieTally::killedBy[Slot(KillSource::Fence)], 0)
        << "zombies that get through die at the fence";
    EXPECT_EQ(ZombieTally::killedBy[Slot(KillSource::Unknown)], 0) << "every killer names itself";
    // Nothing is spent during the two minutes, so a kill that is paid twice or not at all shows up
    // as a difference here.
    EXPECT_NEAR(_Tools::Helpers::Prefs::GetFloat("Cash", 0), ZombieTally::rewards, 1e-3f);
    // Covers every line the harness has kept, including those from loading the scene.
    for (const Testing::LogLine& line : game.lines)
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

}  // namespace
