#pragma once
// The real interface scene over a small level that holds the managers it talks to: the store is
// set first, the level loads and loads the interface on top, and controls are tapped at the
// centres of their rects as a player taps them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/data/AssetLibrary.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/flow/Inventory.h"
#include "game/ui/UpgradeButton.h"
#include "tests/support/GameHarness.h"

namespace InterfaceTests {

constexpr glm::vec2 kScreen{540, 960};

class InterfaceTest : public ::testing::Test {
protected:
    InterfaceTest() : assets(RH_UI_FIXTURES), events(game.runtime) {
        game.runtime.SetSceneSource(Engine::MakeSceneSource(assets));
    }
    void SetUp() override { _Game::Persistent::Inventory::ClearInventory(); }

    /// Loads the level (and with it the interface) on the store as the test has set it.
    void Load() {
        game.runtime.LoadScene(4);
        game.Step(3);  // level, then the interface, woken and started
        ASSERT_NE(Find("Interface"), nullptr) << "the interface scene was not loaded";
    }
    /// The interface object at a path below the roots ("Interface/StartPanel"), or nullptr.
    Engine::SceneObject* Find(std::string_view path) const {
        const std::size_t slash = path.find('/');
        for (const auto& scene : game.runtime.GetLoadedScenes())
            for (const auto& root : scene->GetRoots()) {
                if (root->GetName() != path.substr(0, slash)) continue;
                return slash == std::string_view::npos ? root.get()
                                                       : root->FindByPath(path.substr(slash + 1));
            }
        return nullptr;
    }
    Engine::SceneObject& Object(std::string_view path) const {
        Engine::SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(std::string_view path) const { return Object(path).IsActiveInHierarchy(); }
    /// Taps the centre of the object's rect; answers whether the interface took the tap.
    bool Tap(std::string_view path) {
        const Engine::ScreenRect rect = Engine::ScreenRectOf(Object(path), kScreen);
        return events.Tap(rect.Center(), kScreen);
    }
    _Game::UI::Upgrade::UpgradeButton& Upgrade(std::string_view path) const {
        return *Object(path).GetComponent<_Game::UI::Upgrade::UpgradeButton>();
    }
    float Scale(std::string_view path) const { return Object(path).GetTransform().GetLocalScale().x; }
    void Start() { ASSERT_TRUE(Tap("Interface/StartPanel/Start")); }

    Testing::GameHarness game;
    Engine::AssetLibrary assets;
    Engine::UiEventSystem events;
};

// Where each button sits in the interface.
inline constexpr const char* kAddTrain = "Interface/UpgradePanel/Pages/TrainPage/AddTrain";
inline constexpr const char* kAddTrack = "Interface/UpgradePanel/Pages/TrainPage/AddTrack";
inline constexpr const char* kTrainIncome = "Interface/UpgradePanel/Pages/TrainPage/TrainIncome";
inline constexpr const char* kBuildUp = "Interface/UpgradePanel/Pages/WeaponPage/BuildUp";
inline constexpr const char* kSpeed = "Interface/UpgradePanel/Pages/WeaponPage/SpeedModification";
inline constexpr const char* kWeaponIncome = "Interface/UpgradePanel/Pages/WeaponPage/WeaponIncome";
inline constexpr const char* kTrainPage = "Interface/UpgradePanel/Pages/TrainPage";
inline constexpr const char* kWeaponPage = "Interface/UpgradePanel/Pages/WeaponPage";
inline constexpr const char* kTrainTab = "Interface/UpgradePanel/Tabs/TrainTab";
inline constexpr const char* kWeaponTab = "Interface/UpgradePanel/Tabs/WeaponTab";
inline constexpr const char* kFence = "Interface/FencePanel/UpgradeFence";

}  // namespace InterfaceTests
