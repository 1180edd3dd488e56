#include "app/GameFigures.h"

#include "app/TrainFigures.h"

#include <string_view>
#include <vector>

#include "app/SoundFigures.h"
#include "app/CameraFigures.h"
#include "app/UiFigures.h"
#include "app/WeaponFigures.h"
#include "app/ZombieFigures.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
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
    report["cash"] = Prefs::GetFloat(ConstUtils::CASH, 0.0f);

    struct Upgrade {
        const char* name;
        std::string_view levelKey;
    };
    const Upgrade upgrades[] = {
        {"Train", ConstUtils::TRAIN_LEVEL},           {"TrainIncome", ConstUtils::TRAIN_INCOME_LEVEL},
        {"Track", ConstUtils::TRACK_LEVEL},           {"WeaponIncome", ConstUtils::WEAPON_INCOME_LEVEL},
        {"WeaponBuildUp", ConstUtils::WEAPON_BUILD_UP_LEVEL}, {"WeaponSpeed", ConstUtils::WEAPON_SPEED_LEVEL},
        {"Fence", ConstUtils::FENCE_LEVEL},
    };
    nlohmann::ordered_json purchases = nlohmann::ordered_json::object();
    // Levels start at 1; a level is read in 64 bits so that no saved value overflows the count.
    for (const Upgrade& u : upgrades) purchases[u.name] = static_cast<long long>(Prefs::GetInt(u.levelKey, 1)) - 1;
    report["purchases"] = purchases;

    using _Game::Train::TrainCategory;
    nlohmann::ordered_json trains = nlohmann::ordered_json::object();
    for (TrainCategory c : {TrainCategory::Small, TrainCategory::Medium, TrainCategory::Large, TrainCategory::SuperLarge})
        trains[Engine::EnumToString(c)] = 0;
    std::vector<_Game::Train::TrainPartHolder*> holders;
    for (const auto& scene : runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(holders, true);
    for (const auto* holder : holders) trains[Engine::EnumToString(holder->GetTrainCategory())] = holder->GetTrainLength();
    report["trains"] = trains;

    report["active_train_parts"] = _Game::Managers::TrainPartManager::TrainParts.size();
    const auto* tracks = _Game::Managers::TrackManager::Instance();
    report["tracks_open"] = tracks ? tracks->CountOpenTracks() : 0;
    report["merges"] = _Game::Train::TrainPartMerger::MergesPerformed();
    AddTrainFigures(report, runtime);
    AddSoundFigures(report, runtime);
    AddCameraFigures(report, runtime);
    AddUiFigures(report, runtime);
    AddZombieFigures(report, runtime);
    AddWeaponFigures(report, runtime);
}

}  // namespace App
