#pragma once
// A headless game with an in-memory store for the economy's tests, and the table of the seven
// price lists with the names and keys the game must use.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/flow/Inventory.h"
#include "tests/support/GameHarness.h"

namespace EconomyTests {

using _Game::Managers::UpgradeManager;

class EconomyTest : public ::testing::Test {
protected:
    // The inventory's cache lives for the process; every test starts a new run.
    void SetUp() override { _Game::Persistent::Inventory::ClearInventory(); }

    /// Builds the game scene; `build` adds objects and components before the scene wakes.
    template <class F>
    Engine::Scene& MakeScene(F&& build) {
        return game.runtime.CreateSceneNow(4, [&](Engine::Scene& s) { build(s); });
    }
    float StoredCash() const { return game.store->GetFloat("Cash", 0.0f); }
    int Count(Engine::LogLevel level, std::string_view text) const {
        int n = 0;
        for (const Testing::LogLine& line : game.lines) n += line.level == level && line.text == text;
        return n;
    }

    Testing::GameHarness game;
};

/// One of the seven price lists.
struct ManagerKind {
    const char* name;
    UpgradeManager* (*add)(Engine::SceneObject& object);
    UpgradeManager* (*instance)();
    const char* levelKey;
    const char* priceKey;
    bool twoPhase;      // cheap first level, then the usual list one level late
    bool loadsOnStart;  // reads the store on start rather than on wake
};

template <class T>
UpgradeManager* AddManager(Engine::SceneObject& object) {
    return object.AddComponent<T>();
}
template <class T>
UpgradeManager* InstanceOf() {
    return T::Instance();
}

namespace M = _Game::Managers;
inline const ManagerKind kManagers[] = {
    {"FenceUpgradeManager", AddManager<M::FenceUpgradeManager>, InstanceOf<M::FenceUpgradeManager>,
     "FenceLevel", "FencePrice", false, false},
    {"WeaponBuildUpUpgradeManager", AddManager<M::WeaponBuildUpUpgradeManager>,
     InstanceOf<M::WeaponBuildUpUpgradeManager>, "WeaponBuildUpLevel", "WeaponBuildUpPrice", true, true},
    {"WeaponIncomeManager", AddManager<M::WeaponIncomeManager>, InstanceOf<M::WeaponIncomeManager>,
     "WeaponIncomeLevel", "WeaponIncomePrice", false, false},
    {"WeaponSpeedUpgradeManager", AddManager<M::WeaponSpeedUpgradeManager>,
     InstanceOf<M::WeaponSpeedUpgradeManager>, "WeaponSpeedLevel", "WeaponSpeedPrice", false, false},
    {"TrackUpgradeManager", AddManager<M::TrackUpgradeManager>, InstanceOf<M::TrackUpgradeManager>,
     "TrackLevel", "TrackPrice", false, false},
    {"TrainIncomeManager", AddManager<M::TrainIncomeManager>, InstanceOf<M::TrainIncomeManager>,
     "TrainIncomeLevel", "TrainIncomePrice", false, false},
    {"TrainUpgradeManager", AddManager<M::TrainUpgradeManager>, InstanceOf<M::TrainUpgradeManager>,
     "TrainLevel", "TrainPrice", true, false},
};

inline void PrintTo(const ManagerKind& kind, std::ostream* os) { *os << kind.name; }
inline std::string KindName(const ::testing::TestParamInfo<ManagerKind>& info) { return info.param.name; }

}  // namespace EconomyTests
