#include "app/PlayHistory.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/economy/FenceUpgradeManager.h"
#include "game/economy/TrackUpgradeManager.h"
#include "game/economy/TrainIncomeManager.h"
#include "game/economy/TrainUpgradeManager.h"
#include "game/economy/WeaponBuildUpUpgradeManager.h"
#include "game/economy/WeaponIncomeManager.h"
#include "game/economy/WeaponSpeedUpgradeManager.h"
#include "game/flow/ConstUtils.h"
#include "game/defences/FenceManager.h"
#include "game/trains/TrackManager.h"
#include "game/trains/TrainPartHolder.h"
#include "game/trains/TrainPartMerger.h"
#include "game/tower/WeaponManager.h"

namespace App {
namespace {

using _Game::Helpers::ConstUtils;
using namespace _Game::Managers;

// The upgrades, under the names the report counts their purchases by.
struct Upgrade {
    std::string_view kind;
    const UpgradeManager* (*manager)();
};
const Upgrade kUpgrades[] = {
    {"Train", []() -> const UpgradeManager* { return TrainUpgradeManager::Instance(); }},
    {"TrainIncome", []() -> const UpgradeManager* { return TrainIncomeManager::Instance(); }},
    {"Track", []() -> const UpgradeManager* { return TrackUpgradeManager::Instance(); }},
    {"WeaponIncome", []() -> const UpgradeManager* { return WeaponIncomeManager::Instance(); }},
    {"WeaponBuildUp", []() -> const UpgradeManager* { return WeaponBuildUpUpgradeManager::Instance(); }},
    {"WeaponSpeed", []() -> const UpgradeManager* { return WeaponSpeedUpgradeManager::Instance(); }},
    {"Fence", []() -> const UpgradeManager* { return FenceUpgradeManager::Instance(); }},
};

// The upgrades with a last level: the store key set once it is reached, and the upgrade's
// place in kUpgrades.
struct LastLevel {
    std::string_view key;
    std::size_t upgrade;
};
constexpr LastLevel kLastLevels[] = {
    {ConstUtils::TRAIN_MAXED_OUT, 0}, {ConstUtils::TRACK_MAXED_OUT, 2}, {ConstUtils::WEAPON_BUILD_MAXED_OUT, 4},
    {ConstUtils::SPEED_MAXED_OUT, 5}, {ConstUtils::FENCE_MAXED_OUT, 6},
};

using _Game::Train::TrainCategory;
constexpr TrainCategory kCategories[] = {TrainCategory::Small, TrainCategory::Medium, TrainCategory::Large,
                                         TrainCategory::SuperLarge};

}  // namespace

PlayHistory::PlayHistory(Engine::Runtime& runtime, Engine::Store& store) : _runtime(runtime), _store(store) {
    static_assert(std::size(kUpgrades) == std::tuple_size_v<decltype(_levels)>);
    static_assert(std::size(kLastLevels) == std::tuple_size_v<decltype(_maxed)>);
    _seconds = _savedSeconds = store.GetFloat(kClockKey, 0.0f);
    _clockSaved = store.HasKey(kClockKey);
    _runtime.AddSystem(Engine::FramePhase::Commit, this);
}

PlayHistory::~PlayHistory() {
    _runtime.RemoveSystem(this);
    SaveClock();
}

void PlayHistory::RunPhase(Engine::FramePhase) {
    // What is read from the store alone is read again only when the store changed since.
    const bool storeChanged = !_storeLooked || _store.ChangeCount() != _storeSeen;
    // While time stands still what is watched changes only with the store (a purchase, a level,
    // a train's length and the open tracks are saved as they change): such a frame looks only
    // after the store changed.
    if (!storeChanged && Engine::Time::DeltaTime() == 0.0f) return;
    // A save emptied since (a first play cleared, or a reset) starts its clock again.
    if (storeChanged && _clockSaved && !_store.HasKey(kClockKey)) {
        _seconds = _savedSeconds = 0.0;
        _clockSaved = false;
    }
    _seconds += Engine::Time::DeltaTime();

    for (std::size_t i = 0; i < std::size(kUpgrades); ++i) {
        const UpgradeManager* manager = kUpgrades[i].manager();
        if (!manager) continue;
        Note(_levels[i], manager->CurrentLevel(), kUpgrades[i].kind, _prices[i]);
        _prices[i] = manager->CurrentPrice();
    }
    for (std::size_t i = 1; i < std::size(kCategories); ++i) {
        // Every merge into a train is an entry whose level names that train (1 Medium, 2 Large,
        // 3 SuperLarge), not how many merges it has had.
        const int merges = _Game::Train::TrainPartMerger::MergesInto(kCategories[i]);
        if (_merges[i].known && merges == _merges[i].seen + 1) Append("merge", {}, int(i), -1.0f);
        _merges[i] = {merges, true};
    }
    if (const auto* tracks = _Game::Managers::TrackManager::Instance()) {
        const int open = tracks->CountOpenTracks();
        Note(_tracks, open, "track", -1.0f);
        // The tracks open in the order of the train categories, each carrying that train.
        FindTrains();
        int bare = 0;
        for (std::size_t i = 0; i < _trains.size() && int(i) < open; ++i) {
            const _Game::Train::TrainPartHolder* train = _trains[i].Get();
            bare += !train || train->GetTrainLength() == 0;
        }
        // The first look at a launch finds what the save left, already in the history.
        if (_bare.known && bare != _bare.seen) Append("bare", {}, bare, -1.0f);
        _bare = {bare, true};
    }
    if (const auto* weapons = _Game::Gun::WeaponManager::Instance())
        Note(_towers, weapons->CurrentIndex() + 1, "tower", -1.0f);
    if (const auto* fences = FenceManager::Instance(); fences && fences->IsLoaded())
        Note(_fences, fences->FenceIndex() + 1, "fence", -1.0f);
    for (std::size_t i = 0; storeChanged && i < std::size(kLastLevels); ++i) {
        const bool maxed = _store.GetInt(kLastLevels[i].key, 0) != 0;
        const bool wasMaxed = _maxed[i].seen != 0;
        const bool known = _maxed[i].known;
        _maxed[i] = {maxed ? 1 : 0, true};
        if (known && maxed && !wasMaxed)
            Append("maxed", kUpgrades[kLastLevels[i].upgrade].kind, _levels[kLastLevels[i].upgrade].seen, -1.0f);
    }

    if (_seconds - _savedSeconds >= kClockSaveInterval) SaveClock();
    _storeSeen = _store.ChangeCount();
    _storeLooked = true;
}

void PlayHistory::FindTrains() {
    // Found again only when a scene change has destroyed those found (or none was found yet).
    bool found = false;
    for (const auto& train : _trains) found = found || train.IsAlive();
    if (found) return;
    _holders.clear();
    for (const auto& scene : _runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(_holders, true);
    for (_Game::Train::TrainPartHolder* holder : _holders)
        _trains[static_cast<std::size_t>(holder->GetTrainCategory())] = holder;
}

void PlayHistory::Note(Watched& watched, int now, std::string_view kind, float price) {
    // Play raises a figure one step at a time; any other change is a save loaded, edited or
    // cleared, which is no moment of play.
    if (watched.known && watched.seen < now && watched.seen == now - 1) Append(kind, {}, now, price);
    watched = {now, true};
}

void PlayHistory::Append(std::string_view kind, std::string_view subject, int level, float price) {
    Engine::Store::HistoryEntry entry;
    entry.time = _seconds;
    entry.kind = kind;
    entry.subject = subject;
    entry.level = level;
    if (price >= 0.0f) entry.price = price;
    entry.cash = _store.GetFloat(ConstUtils::CASH, 0.0f);
    _store.AppendHistory(entry);
    // The clock is saved with every entry, so that no later launch starts it before one.
    SaveClock();
}

void PlayHistory::SaveClock() {
    _store.SetFloat(kClockKey, static_cast<float>(_seconds));
    _savedSeconds = _seconds;
    _clockSaved = true;
}

}  // namespace App
