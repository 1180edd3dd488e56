// The store on a disk that loses its write cache in a power cut, or fills up: what is on the disk
// is always a frame that was committed, whole, and a full disk loses nothing the game still holds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "MemoryDisk.h"
#include "engine/store/Store.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// What a frame leaves in the store: every value, and how many history entries.
struct State {
    std::vector<std::tuple<std::string, bool, int, float>> values;
    std::size_t history = 0;
    bool operator==(const State&) const = default;
};

State StateOf(const Store& store) {
    State state;
    for (const Store::Entry& entry : store.Entries())
        state.values.emplace_back(entry.key, entry.isFloat, entry.intValue, entry.floatValue);
    state.history = store.History().size();
    return state;
}

// Frame `frame` of a game: values that change every frame, a long new key every third frame (the
// save grows page by page, so checkpoints come often), a history entry every fourth, a reset once.
void PlayFrame(Store& store, int frame) {
    if (frame == 70) store.DeleteAll();
    store.SetInt("Frame", frame);
    store.SetFloat("Cash", static_cast<float>(frame) * 0.75f);
    if (frame % 3 == 0) store.SetInt(std::string(300, 'k') + std::to_string(frame), frame);
    if (frame % 4 == 0) {
        store.AppendHistory({.time = static_cast<double>(frame), .kind = "purchase", .subject = "Train", .level = frame,
                             .price = 10.0f * static_cast<float>(frame), .cash = 0.75f * static_cast<float>(frame)});
    }
}

class StoreDiskFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The save lives on the memory disk; only its lock file is a real one.
        char pattern[] = "/tmp/railhold-disk-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = (folder / "save.db").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Plays up to `frames` frames, committing each, until the disk fails; returns every state
    // committed, in order, the first the empty store before any frame.
    std::vector<State> PlayUntilTheDiskFails(int frames) {
        std::vector<State> committed{State{}};
        try {
            auto store = Store::Open(path, quiet);
            for (int frame = 1; frame <= frames; ++frame) {
                PlayFrame(*store, frame);
                store->Commit();
                committed.push_back(StateOf(*store));
            }
        } catch (const StoreError&) {
        }
        return committed;
    }

    Testing::MemoryDisk disk;
    fs::path folder;
    std::string path;
    std::ostringstream quiet;
};

TEST_F(StoreDiskFailureTest, AfterAPowerCutAtAnyWriteTheSaveIsAFrameThatWasCommitted) {
    constexpr int kFrames = 150;
    const std::size_t uncut = PlayUntilTheDiskFails(kFrames).size();
    ASSERT_EQ(uncut, kFrames + 1u) << quiet.str();
    const long operations = disk.Operations();
    std::mt19937 random(20261225);
    std::set<std::size_t> framesKept;
    int cutsThatLostCommits = 0;
    for (int run = 0; run < 400 && !HasFailure(); ++run) {
        const long cut = static_cast<long>(random() % static_cast<unsigned long>(operations + 1));
        SCOPED_TRACE("power cut after " + std::to_string(cut) + " of " + std::to_string(operations) +
                     " writes and syncs" + (run % 2 == 0 ? "" : ", some unsynced writes kept"));
        disk.Erase();
        disk.CutPowerAfter(cut);
        const std::vector<State> committed = PlayUntilTheDiskFails(kFrames);
        // Half the cuts lose every write not synced, the other half keep some of them.
        disk.RestorePower(run % 2 == 0 ? nullptr : &random);

        std::ostringstream said;
        std::unique_ptr<Store> store;
        try {
            store = Store::Open(path, said);
        } catch (const StoreError& error) {
            FAIL() << error.what();
        }
        EXPECT_EQ(said.str(), "") << "the save was found damaged";
        const auto kept = std::find(committed.begin(), committed.end(), StateOf(*store));
        ASSERT_NE(kept, committed.end()) << "the save holds no frame that was committed";
        framesKept.insert(static_cast<std::size_t>(kept - committed.begin()));
        if (kept + 1 != committed.end()) ++cutsThatLostCommits;
        PlayFrame(*store, kFrames + 1);
        EXPECT_NO_THROW(store->Commit()) << "the save cannot be written after the cut";
    }
    // The cuts fell all over the game, and the disk did lose what it had not synced.
    EXPECT_GT(framesKept.size(), 5u);
    EXPECT_GT(cutsThatLostCommits, 0);
}

TEST_F(StoreDiskFailureTest, AFullDiskKeepsTheLastCommitOnDiskAndTheNewValuesPendingInMemory) {
    auto store = Store::Open(path, quiet);
    store->SetInt("Level", 1);
    store->Commit();

    disk.SetFull(true);
    store->SetInt("Level", 2);
    store->SetFloat("Cash", 5.5f);
    store->AppendHistory({.time = 1.0, .kind = "purchase", .subject = "", .level = 2, .price = std::nullopt, .cash = 5.5f});
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            store->Commit();
            ADD_FAILURE() << "committed to a full disk";
        } catch (const StoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find("full"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(store->GetInt("Level", 0), 2) << "the game reads what it set";

    disk.SetFull(false);
    store->Commit();  // space came back: everything pending is saved
    store->SetInt("Level", 3);
    disk.SetFull(true);
    store.reset();  // the last commit fails too; the disk keeps the one before
    disk.SetFull(false);

    store = Store::Open(path, quiet);
    EXPECT_EQ(store->GetInt("Level", 0), 2);
    EXPECT_EQ(store->GetFloat("Cash", 0.0f), 5.5f);
    EXPECT_EQ(store->History().size(), 1u);
}

}  // namespace
}  // namespace Engine
