/*
 * Fills the report with the economy, train and track figures, then hands it to the other figure
 * writers for their sections. Values come from three places: saved preferences, the managers'
 * current instances, and a search of the loaded scenes. The report keeps its keys in the order
 * they are added, so moving a block here also moves its section in the output.
 */
#include "app/GameFigures.h"

#include "app/TrainFigures.h"

#include <vector>

#include "app/SoundFigures.h"
#include "app/CameraFigures.h"
#include "app/UiFigures.h"
#include "app/WeaponFigures.h"
#include "app/ZombieFigures.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/toolkit/Prefs.h"
#include "game/trains/TrackManager.h"
#include "game/trains/TrainPartHolder.h"
#include "game/trains/TrainPartManager.h"
#include "game/trains/TrainPartMerger.h"

namespace App {

using _Game::Helpers::ConstUtils;
using _Tools::Helpers::Prefs;

void AddGameFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime) {
    // A save that holds no cash value yet reports 0.
    report["cash"] = Prefs::GetFloat(ConstUtils::CASH, 0.0f);

    // Purchases over the save's life, from the live price lists (levels start at 1, counted in
    // 64 bits so that no level overflows the count); null where the scene holds no such list or
    // it has not loaded yet.
    using namespace _Game::Managers;
    // The names become keys of the report; holding the managers by their base type lets one loop
    // read them all.
    const std::pair<const char*, const UpgradeManager*> upgrades[] = {
        {"Train", TrainUpgradeManager::Instance()},
        {"TrainIncome", TrainIncomeManager::Instance()},
        {"Track", TrackUpgradeManager::Instance()},
        {"WeaponIncome", WeaponIncomeManager::Instance()},
        {"WeaponBuildUp", WeaponBuildUpUpgradeManager::Instance()},
        {"WeaponSpeed", WeaponSpeedUpgradeManager::Instance()},
        {"Fence", FenceUpgradeManager::Instance()},
    };
    nlohmann::ordered_json purchases = nlohmann::ordered_json::object();
    for (const auto& [name, manager] : upgrades) {
        if (manager && manager->CurrentLevel() >= 1)
            purchases[name] = static_cast<long long>(manager->CurrentLevel()) - 1;
        else
            purchases[name] = nullptr;
    }
    report["purchases"] = purchases;

    using _Game::Train::TrainCategory;
    // Each category starts at 0, so one without a holder in the scenes still appears in the
    // report. Both loops make the key with the same call, which keeps the names matching.
    nlohmann::ordered_json trains = nlohmann::ordered_json::object();
    for (TrainCategory c : {TrainCategory::Small, TrainCategory::Medium, TrainCategory::Large, TrainCategory::SuperLarge})
        trains[Engine::EnumToString(c)] = 0;
    std::vector<_Game::Train::TrainPartHolder*> holders;
    for (const auto& scene : runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(holders, true);
    // The length is assigned, not added: were two holders of one category to read 3 and then 5,
    // the report would say 5.
    for (const auto* holder : holders) trains[Engine::EnumToString(holder->GetTrainCategory())] = holder->GetTrainLength();
    report["trains"] = trains;

    report["active_train_parts"] = _Game::Managers::TrainPartManager::TrainParts.size();
    const auto* tracks = _Game::Managers::TrackManager::Instance();
    // Without a track manager this is 0, where a missing upgrade manager gives null.
    report["tracks_open"] = tracks ? tracks->CountOpenTracks() : 0;
    report["merges"] = _Game::Train::TrainPartMerger::MergesPerformed();
    // Each writer adds to the same report, and may add nothing, as the camera's does without a
    // main camera.
    AddTrainFigures(report, runtime);
    AddSoundFigures(report, runtime);
    AddCameraFigures(report, runtime);
    AddUiFigures(report, runtime);
    AddZombieFigures(report, runtime);
    AddWeaponFigures(report, runtime);
}

}  // namespace App
