// The real game scene with its tower weapons: the first gun turns and kills from a fresh first
// level, and the last model spins and kills with its own weapon, each kill paid into the cash.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimationLibrary.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectPhysics.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ammunition/Ammo.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/toolkit/Prefs.h"
#include "game/weapons/SimpleGun.h"
#include "game/tower/WeaponManager.h"
#include "game/weapons/WeaponRotator.h"
#include "game/zombies/ZombieTally.h"
#include "tests/support/GameHarness.h"

namespace {

using _Game::Enemy::KillSource;
using _Game::Enemy::ZombieTally;

// killedBy is indexed by the value of the enum, which needs an explicit cast.
std::size_t Slot(KillSource source) { return static_cast<std::size_t>(source); }

/// The game scene from the real assets on a save written by `save`, level started, played for
/// `seconds` of game time.
struct RealTower {
    // The initialisers follow the order of the members: physics is built from the settings of
    // assets and the runtime of game, so both must exist first.
    RealTower(const std::function<void(Engine::Store&)>& save, int seconds)
        : assets(RH_SOURCE_DIR "/assets"),
          animations(assets.GetRoot()),
          physics(game.runtime, Engine::ProjectPhysics(assets.GetSettings())),
          navigation(game.runtime) {
        game.runtime.SetServer<Engine::AnimationLibrary>(&animations);
        game.runtime.SetServer<Engine::PhysicsWorld>(&physics);
        game.runtime.SetServer<Engine::NavWorld>(&navigation);
        game.store->SetInt("TutorialStatus", 1);
        game.store->SetInt("FirstTimePlaying", 1);
        // Runs after the two default entries, so a test can replace them, and before the scene
        // loads, so the game finds the values at its first read.
        save(*game.store);
        _Game::Persistent::Inventory::ClearInventory();
        // The tally is static and would otherwise still hold the kills of an earlier test.
        ZombieTally::Reset();
        game.runtime.SetSceneSource(Engine::MakeSceneSource(assets));
        game.runtime.LoadScene(4);
        game.Step(2);
        _Game::Managers::GameManager::Instance()->LevelStart();
        // Sixty frames make a second, so 120 seconds are 7200 frames.
        game.Step(seconds * 60);
    }
    bool Spinning() const {
        std::vector<_Game::Gun::WeaponRotator*> rotators;
        game.runtime.ForEachRoot(
            [&](Engine::SceneObject& root) { root.GetComponentsInChildren(rotators, true); });
        // The first rotator found decides. With none in the scene the answer is false, the same as
        // for one that stands still.
        return !rotators.empty() && rotators.front()->CanRotate();
    }

    Testing::GameHarness game;
    Engine::AssetLibrary assets;
    Engine::AnimationLibrary animations;
    Engine::PhysicsWorld physics;
    Engine::NavWorld navigation;
};

TEST(TowerWeaponField, TheFirstGunAimsAndKillsAndEveryKillIsPaid) {
    // Shots is a running total for the process, so its value from before the scene is taken off
    // below.
    const long long shotsBefore = _Game::Gun::SimpleGun::Shots();
    RealTower tower(
        [](Engine::Store& s) {
            s.SetInt("WeaponBuildUpLevel", 1);
            s.SetFloat("Cash", 0);
            s.SetInt("Small", 5);
        },
        120);
    const auto* manager = _Game::Gun::WeaponManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentIndex(), 0);
    EXPECT_FALSE(tower.Spinning());
    // 120 seconds at one shot each 1.5 seconds allow about 80 shots; asking for more than 20
    // leaves room for times without a target.
    EXPECT_GT(_Game::Gun::SimpleGun::Shots() - shotsBefore, 20)
        << "about one aimed shot each 1.5 s with targets";
    EXPECT_GT(ZombieTally::killedBy[Slot(KillSource::TowerBullet)], 0);
    EXPECT_GT(ZombieTally::killedBy[Slot(KillSource::TrainBullet)], 0) << "the carriages' guns shoot too";
    EXPECT_EQ(ZombieTally::killedBy[Slot(KillSource::Unknown)], 0) << "every killer names itself";
    // The save starts with no cash and nothing is bought, so the balance has to equal the sum of
    // the rewards.
    EXPECT_NEAR(_Tools::Helpers::Prefs::GetFloat("Cash", 0), ZombieTally::rewards, 1e-2f);
    for (const Testing::LogLine& line : tower.game.lines)
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

TEST(TowerWeaponField, TheLastModelSpinsAndKillsWithItsBeams) {
    RealTower tower(
        [](Engine::Store& s) {
            s.SetInt("WeaponIndex", 5);
            s.SetInt("WeaponBuildUpLevel", 6);
            s.SetInt("WeaponBuildMaxedOut", 1);
        },
        60);
    const auto* manager = _Game::Gun::WeaponManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Compared with the model count, so a model added after this one makes the test fail instead
    // of quietly testing a model that is no longer the last.
    EXPECT_EQ(manager->CurrentIndex(), manager->ModelCount() - 1);
    EXPECT_TRUE(tower.Spinning());
    EXPECT_GT(ZombieTally::killedBy[Slot(KillSource::Laser)], 0);
    EXPECT_EQ(ZombieTally::killedBy[Slot(KillSource::TowerBullet)], 0) << "the first gun is not shown";
    // The margin grows with the total, as the rounding of float sums does: for rewards of 10000 it
    // is 1 + 0.05 = 1.05.
    EXPECT_NEAR(_Tools::Helpers::Prefs::GetFloat("Cash", 0), ZombieTally::rewards,
                ZombieTally::rewards * 1e-4f + 0.05f);
}

}  // namespace
