/*
 * Times repeated small commits to a fresh on-disk save in a temporary folder, which is deleted
 * once the store has gone out of scope.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/store/Store.h"

namespace {

// One frame's commit as the game makes it: ten values changed, saved in one transaction to a
// file store in WAL mode.
void BM_CommitFrameOfTenWrites(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char folder[] = "/tmp/railhold-bench-store-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        std::ostringstream diagnostics;
        auto store = Engine::Store::Open(std::string(folder) + "/save.db", diagnostics);
        const std::array<std::string, 10> keys = {"Cash",       "Level",      "Kills",         "WeaponIndex",
                                                  "FenceIndex", "TrackCount", "CarriageLevel", "IncomeLevel",
                                                  "SpeedLevel", "TowerLevel"};
        int frame = 0;
        for (auto _ : state) {
            // Counting up gives every key a new value in each iteration.
            ++frame;
            // Keys go in pairs, int then float, so their number must stay even: in frame 4, i = 2
            // writes Kills = 6 and WeaponIndex = 3.0.
            for (std::size_t i = 0; i < keys.size(); i += 2) {
                store->SetInt(keys[i], frame + static_cast<int>(i));
                store->SetFloat(keys[i + 1], 0.25f * static_cast<float>(frame) + static_cast<float>(i));
            }
            store->Commit();
        }
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommitFrameOfTenWrites);

}  // namespace
