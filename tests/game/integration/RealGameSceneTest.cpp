// The real game scene from assets/, played in process: purchases raised as the buttons raise
// them, frames stepped, and a second engine started on the same save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/AnimationLibrary.h"
#include "engine/data/AssetLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/toolkit/Prefs.h"
#include "game/trains/TrainPart.h"
#include "game/trains/TrainPartHolder.h"
#include "game/trains/TrainPartManager.h"
#include "game/trains/TrainTrackFollower.h"
#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "game/ui/MergePanel.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace {

using _Game::Train::TrainPartHolder;
using _Tools::Helpers::Prefs;

/// One run of the game scene on a save file.
class GameRun {
public:
    // The store, the animation library and the scene source are in place before LoadScene, because
    // the components of the scene can ask for them as soon as they wake. The store opens the
    // caller's file, so two runs on one path share what was saved.
    explicit GameRun(const std::string& savePath) : _assets(RH_SOURCE_DIR "/assets") {
        _store = Engine::Store::Open(savePath);
        _harness.runtime.SetServer<Engine::Store>(_store.get());
        _harness.runtime.SetServer<Engine::AnimationLibrary>(&_animations);
        _harness.runtime.SetSceneSource(Engine::MakeSceneSource(_assets));
        _assets.ValidateAllScenes();
        _harness.runtime.LoadScene(4);
        Step(2);  // wake, start, game load at the end of the first frame
    }
    // Writes what changed after the last Step, such as a purchase raised with no frame behind it,
    // before the members are torn down.
    ~GameRun() { _store->Commit(); }

    // The commit follows each frame, so what a frame has changed is handed to the file before the
    // next one begins.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            _harness.runtime.Step(1.0 / 60);
            _store->Commit();
        }
    }
    // The name must be that of an object under Trains in the active scene, since the result of the
    // lookup is dereferenced unchecked. The reference is good only while that scene is loaded.
    TrainPartHolder& Train(const char* name) const {
        return *_harness.runtime.GetActiveScene()->Find(std::string("Trains/") + name)->GetComponent<TrainPartHolder>();
    }
    Engine::SceneObject& Track(const char* name) const {
        return *_harness.runtime.GetActiveScene()->Find(std::string("Tracks/") + name);
    }
    // Passes Refreshed as the callback of the event, so refreshes shows whether the purchase
    // handler answered its button.
    void BuyCarriage() { _Game::UI::Upgrade::AddTrain::OnTrainAddition.Raise(Engine::Action::Bind(this, &GameRun::Refreshed)); }
    void BuyTrack() { _Game::UI::Upgrade::AddTrack::OnTrackAddition.Raise(Engine::Action::Bind(this, &GameRun::Refreshed)); }
    void Merge() { _Game::UI::MergePanel::OnTrainMerge.Raise(); }
    int refreshes = 0;

private:
    void Refreshed() { ++refreshes; }
    // Declaration order is construction order: _animations reads the root of _assets and _physics
    // takes the runtime of _harness, so each stands after what it is built from.
    Testing::GameHarness _harness;
    std::unique_ptr<Engine::Store> _store;
    Engine::AssetLibrary _assets;
    Engine::AnimationLibrary _animations{_assets.GetRoot()};
    Engine::PhysicsWorld _physics{_harness.runtime};
};

struct TempSave {
    Testing::TempDir dir{"railhold-it"};
    std::string Path() const { return dir / "save.db"; }
};

}  // namespace

TEST(RealGameScene, PurchasesMergesAndTracksSurviveARestart) {
    // Declared outside both runs, so the directory holding the save lasts from the first to the
    // second.
    TempSave save;
    {
        // The store is released at the end of this block, before the run below opens the same
        // file.
        auto store = Engine::Store::Open(save.Path());
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
        store->SetFloat("Cash", 100000);
    }
    // Carried out of the first run's block, because that run must be destroyed before a second one
    // opens the save.
    float cashAfter = 0;
    {
        // The inventory is reached through static functions and so outlives a run; clearing it
        // makes each run start from its save file.
        _Game::Persistent::Inventory::ClearInventory();
        GameRun run(save.Path());
        _Game::Managers::GameManager::Instance()->LevelStart();
        // Five carriages at the prices the scene sets, then a sixth the cash no longer covers.
        auto* carriages = _Game::Managers::TrainUpgradeManager::Instance();
        float paid = 0;
        for (int i = 0; i < 5; ++i) {
            // The price is read before the purchase, since buying raises the level and with it the
            // price to pay next.
            paid += carriages->CurrentPrice();
            run.BuyCarriage();
        }
        EXPECT_EQ(carriages->CurrentLevel(), 6);
        // Rounding to a tenth is off by at most 0.05 a purchase, so five can add up to 0.25, just
        // inside the 0.3 allowed.
        EXPECT_NEAR(Prefs::GetFloat("Cash", 0), 100000 - paid, 0.3f) << "each price rounded to a tenth";
        // A tenth short of the price, so the refusal is tested close to its limit.
        _Game::Persistent::Inventory::SetItemValue("Cash", carriages->CurrentPrice() - 0.1f);
        const float cashBefore = Prefs::GetFloat("Cash", 0);
        run.BuyCarriage();
        EXPECT_EQ(carriages->CurrentLevel(), 6) << "the sixth is refused";
        EXPECT_EQ(Prefs::GetFloat("Cash", 0), cashBefore);
        EXPECT_EQ(run.refreshes, 6) << "a refused purchase still refreshes its button";
        // Two parts from the first purchase and one from each of the other four make 6.
        EXPECT_EQ(run.Train("Small").GetTrainLength(), 6) << "the first purchase brings engine and carriage";
        run.Step(60);
        // Parts keep their gap along the track while they circle it.
        auto* first = run.Train("Small").GetPart(0)->GetComponent<_Game::Train::TrainTrackFollower>();
        auto* second = run.Train("Small").GetPart(1)->GetComponent<_Game::Train::TrainTrackFollower>();
        EXPECT_NEAR(first->GetDistanceTravelled() - second->GetDistanceTravelled(), 2.5f, 1e-3f);
        // The second part trails by 2.5, so a leader beyond 2.5 means that the second has moved
        // past zero as well.
        EXPECT_GT(first->GetDistanceTravelled(), 2.5f) << "the train moves";

        _Game::Persistent::Inventory::SetItemValue("Cash", 100000);
        const float trackPrice = _Game::Managers::TrackUpgradeManager::Instance()->CurrentPrice();
        run.BuyTrack();
        EXPECT_TRUE(run.Track("Medium").IsActiveSelf());
        EXPECT_NEAR(Prefs::GetFloat("Cash", 0), 100000 - trackPrice, 0.05f);
        run.Merge();
        // Of the six parts, five form the group and one is left over, and both are gone from the
        // small train.
        EXPECT_EQ(run.Train("Small").GetTrainLength(), 0) << "the merge takes every group and the lone engine left";
        EXPECT_EQ(run.Train("Medium").GetTrainLength(), 2) << "one group of five: engine and carriage";
        run.Step(10);
        cashAfter = Prefs::GetFloat("Cash", 0);
    }
    {
        _Game::Persistent::Inventory::ClearInventory();
        GameRun again(save.Path());
        EXPECT_EQ(again.Train("Small").GetTrainLength(), 0);
        EXPECT_EQ(again.Train("Medium").GetTrainLength(), 2);
        EXPECT_TRUE(again.Track("Medium").IsActiveSelf());
        EXPECT_EQ(Prefs::GetFloat("Cash", 0), cashAfter);
        // Compared with the stored level and not with a number, so the check holds whatever level
        // the merge left behind.
        EXPECT_EQ(_Game::Managers::TrainUpgradeManager::Instance()->CurrentLevel(), Prefs::GetInt("TrainLevel", 1));
        EXPECT_EQ(_Game::Managers::TrackUpgradeManager::Instance()->CurrentLevel(), 2);
    }
}
