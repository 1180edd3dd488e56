#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Engine {
class Store;
}
namespace _Game::Train {
class TrainPartHolder;
}

namespace App {

/// Writes the pace of play into the store's history, one entry for each purchase, merge, track
/// opened, tower model, fence and upgrade maxed out, in the frame it happened and in that order,
/// and one whenever the number of open tracks that carry no train changes ("bare").
/// Each entry's time is the save's game clock: game seconds played since the first start tap,
/// kept under the store key "GameSeconds" so that it runs on over launches (the game stands
/// still until its start is tapped). It watches the live game (levels, counts, models shown,
/// trains, and the flags of the upgrades maxed out) rather than being told, and runs in the
/// commit phase before the store commits: make it before the store's commit system.
class PlayHistory final : public Engine::FrameSystem {
public:
    PlayHistory(Engine::Runtime& runtime, Engine::Store& store);
    ~PlayHistory() override;
    PlayHistory(const PlayHistory&) = delete;
    PlayHistory& operator=(const PlayHistory&) = delete;

    void RunPhase(Engine::FramePhase phase) override;

    static constexpr std::string_view kClockKey = "GameSeconds";
    /// How often the running clock is saved between entries, in game seconds.
    static constexpr double kClockSaveInterval = 1.0;

private:
    /// A figure the game raises by one for each moment of a kind; the first look only learns it.
    struct Watched {
        int seen = 0;
        bool known = false;
    };
    /// Appends an entry, its level `now`, when `watched` rose to `now` by one step; any other
    /// change only resyncs. `price` is what the step cost, negative when nothing was paid.
    void Note(Watched& watched, int now, std::string_view kind, float price);
    /// Appends one entry at the clock's time with the cash held now.
    void Append(std::string_view kind, std::string_view subject, int level, float price);
    /// Finds the trains of the loaded scenes when those found before are gone.
    void FindTrains();
    void SaveClock();

    Engine::Runtime& _runtime;
    Engine::Store& _store;
    double _seconds = 0.0;
    double _savedSeconds = 0.0;
    bool _clockSaved = false;
    std::uint64_t _storeSeen = 0;  // the store's change count at the end of the last look
    bool _storeLooked = false;
    std::array<Watched, 7> _levels;        // of the upgrades
    std::array<float, 7> _prices{};        // what each upgrade's next level cost last frame
    std::array<Watched, 4> _merges;        // by the category the parts went into
    Watched _tracks, _towers, _fences, _bare;
    std::array<Watched, 5> _maxed;         // of the upgrades that have a last level
    std::array<Engine::Ref<_Game::Train::TrainPartHolder>, 4> _trains;  // by category
    std::vector<_Game::Train::TrainPartHolder*> _holders;              // reused by every search
};

}  // namespace App
