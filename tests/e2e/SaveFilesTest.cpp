// A save has one user at a time, backs up into one file that restores exactly, and a disk that
// fills mid-game costs the frames after it, not the run's report.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

namespace fs = std::filesystem;

// A detached copy of one store entry, so that states read at different times can be compared after
// their stores are closed. Equality is exact, floats included, and comparing two vectors of rows
// also compares their order.
struct SavedRow {
    std::string key;
    bool isFloat;
    int intValue;
    float floatValue;
    bool operator==(const SavedRow&) const = default;
};

// Opens the save itself and so counts as its user for the moment. Call it only while no game or
// other store has that save open.
std::vector<SavedRow> Rows(const std::string& save) {
    std::vector<SavedRow> rows;
    for (const Engine::Store::Entry& entry : Engine::Store::Open(save)->Entries())
        rows.push_back({entry.key, entry.isFloat, entry.intValue, entry.floatValue});
    return rows;
}

// The search resumes one character past the start of the last match, so overlapping matches count
// too: "aa" occurs twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Plays `frames` frames with the built-in player, which buys as it goes.
E2E::Run Play(const TempDir& dir, int frames) {
    // The save is the same file on every call with one directory, so a second call plays on from
    // where the first stopped.
    return RunGame("--autoplay --frames " + std::to_string(frames) + " --save " + (dir / "save.db"), dir);
}

TEST(SaveFiles, EveryUseOfASaveInUseIsRefusedNamingItWithExitFourAndLeavesItAlone) {
    TempDir dir;
    const std::string save = dir / "save.db";
    ASSERT_EQ(Play(dir, 600).exitCode, 0);
    // The restore case below needs a good backup to read, so that the save being in use is the
    // only ground left for refusing it.
    ASSERT_EQ(RunGame("--backup " + (dir / "backup.db") + " --save " + save, dir).exitCode, 0);
    const std::vector<SavedRow> before = Rows(save);
    const std::string uses[] = {
        "--frames 60 --save " + save,
        "--frames 60 --reset --save " + save,
        "--backup " + (dir / "another.db") + " --save " + save,
        "--restore " + (dir / "backup.db") + " --save " + save,
    };
    {
        // This test process holds the save, which is why the message must name getpid(). The block
        // ends before Rows opens the save again.
        auto owner = Engine::Store::Open(save);
        for (const std::string& use : uses) {
            SCOPED_TRACE(use);
            E2E::Run r = RunGame(use, dir);
            EXPECT_EQ(r.exitCode, 4) << r.output;
            EXPECT_NE(r.output.find("the save " + save + " is in use by another process (pid " +
                                    std::to_string(getpid()) + ")"),
                      std::string::npos)
                << r.output;
            // RunGame removes the old report before it starts the game, so a null report means
            // that this run wrote none.
            EXPECT_TRUE(r.report.is_null()) << "a refused run played";
        }
        EXPECT_FALSE(fs::exists(dir / "another.db"));
    }
    EXPECT_EQ(Rows(save), before);
}

TEST(SaveFiles, ABackupRestoredAfterAKilledGameGivesBackExactlyTheBackedUpState) {
    TempDir dir;
    // Nothing here creates the backups directory, so the backup has to make it.
    const std::string save = dir / "save.db", backup = dir / "backups/save.db";
    ASSERT_EQ(Play(dir, 900).exitCode, 0);
    E2E::Run backedUp = RunGame("--backup " + backup + " --save " + save, dir);
    ASSERT_EQ(backedUp.exitCode, 0) << backedUp.output;
    const std::vector<SavedRow> atBackup = Rows(save);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(backup + suffix)) << "the backup is not one file: " << suffix;

    // The game plays on, buys, and dies mid-frame once it has committed a few frames, leaving its
    // WAL beside the save.
    const pid_t game = fork();
    ASSERT_NE(game, -1);
    // The child becomes the game itself through execl, with no shell between, so the pid from fork
    // is the one to watch and kill.
    if (game == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(RAILHOLD_BINARY, RAILHOLD_BINARY, "--headless", "--autoplay", "--frames", "2000000000", "--save",
              save.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffers inherited from
        // the test process, and the parent sees status 127.
        _exit(127);
    }
    const auto walBytes = [&] {
        std::error_code error;
        const std::uintmax_t bytes = fs::file_size(save + "-wal", error);
        // On an error file_size returns the largest value, which would pass for a huge WAL. A WAL
        // that does not exist yet must count as 0.
        return error ? 0 : bytes;
    };
    // A game that stops by itself is a failure of its own, told by its exit status.
    int status = 0;
    bool running = true;
    // At most 3000 waits of 20 ms, which is one minute. The loop ends early once the WAL holds 16
    // KiB or the game has exited.
    for (int wait = 0; wait < 3000 && walBytes() < 16 * 1024 && running; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // With WNOHANG, waitpid returns 0 while the child lives. Once it has exited the call reaps
        // it and fills status, so the pid must not be signalled after that.
        running = waitpid(game, &status, WNOHANG) == 0;
    }
    ASSERT_TRUE(running) << "the game stopped by itself, status " << status;
    // SIGKILL cannot be caught, so the game gets no chance to close its store. The blocking
    // waitpid then makes sure that it no longer touches the files.
    kill(game, SIGKILL);
    ASSERT_EQ(waitpid(game, nullptr, 0), game);
    ASSERT_GE(walBytes(), 16u * 1024) << "the game committed nothing in a minute";
    fs::create_directory(dir / "killed");
    // Reading goes through a copy, because opening the save itself could fold the WAL into it and
    // spoil the state that the restore must meet. The WAL is copied along since the newest commits
    // may be only there.
    for (const char* suffix : {"", "-wal"}) fs::copy_file(save + suffix, dir / ("killed/save.db" + std::string(suffix)));
    EXPECT_NE(Rows(dir / "killed/save.db"), atBackup) << "the killed game saved nothing new";

    E2E::Run restored = RunGame("--restore " + backup + " --save " + save, dir);
    ASSERT_EQ(restored.exitCode, 0) << restored.output;
    // A WAL left by the killed game could be taken for the restored file's own. This check comes
    // before Rows, which opens the save and may create such files itself.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(save + suffix)) << "left beside the restored save: " << suffix;
    EXPECT_EQ(Rows(save), atBackup);
    EXPECT_EQ(Rows(backup), atBackup) << "the restore changed the backup";
}

TEST(SaveFiles, WhatIsNotASaveIsNeitherBackedUpNorRestoredAndTheSaveStays) {
    TempDir dir;
    const std::string save = dir / "save.db", junk = dir / "junk.db";
    ASSERT_EQ(Play(dir, 300).exitCode, 0);
    const std::vector<SavedRow> saved = Rows(save);
    { std::ofstream(junk) << "this is no save"; }
    struct Case {
        std::string arguments;
        std::string said;
    };
    // In order: a source that is no database, a source that does not exist, a backup of something
    // that is no save, and a save used as its own target.
    const Case cases[] = {
        {"--restore " + junk + " --save " + save, "cannot restore from " + junk + ": it is not a readable save"},
        {"--restore " + (dir / "missing.db") + " --save " + save, "there is no save file there"},
        {"--backup " + (dir / "out.db") + " --save " + junk, "cannot back up " + junk + ": it is not a readable save"},
        {"--backup " + save + " --save " + save, "cannot be copied onto itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        E2E::Run r = RunGame(c.arguments, dir);
        EXPECT_EQ(r.exitCode, 4) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "out.db"));
    EXPECT_EQ(Rows(save), saved);
}

// A file size limit stands in for a disk that fills: the WAL cannot grow past it.
class FileSizeLimit {
public:
    // Resource limits and ignored signals both pass through fork and exec, so what is set here in
    // the test process governs the game it starts.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_before);
        _signal = signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
        // Only the soft limit is lowered. With the hard limit kept, the destructor can raise it
        // again without privileges.
        const rlimit limit{bytes, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_before);
        signal(SIGXFSZ, _signal);
    }

private:
    rlimit _before{};
    sighandler_t _signal;
};

TEST(SaveFiles, AFullDiskPlaysOnFromMemoryCountsEveryRetryAndReportsThenExitsFour) {
    TempDir dir;
    const std::string save = dir / "save.db";
    ASSERT_EQ(Play(dir, 300).exitCode, 0);
    E2E::Run r;
    {
        // The first 300 frames ran without a limit, so a good save exists. The limit is lifted at
        // the end of this block, before the test opens the store.
        const FileSizeLimit full(64 * 1024);
        r = Play(dir, 6000);
    }
    EXPECT_EQ(r.exitCode, 4) << r.output;
    ASSERT_FALSE(r.report.is_null()) << "no report";
    EXPECT_EQ(r.report.at("frames"), 6000) << "the game stopped";
    const std::size_t retries = Count(r.output, "playing on, the save keeps the last frame saved");
    EXPECT_GT(retries, 1u) << r.output;
    EXPECT_EQ(r.report.at("log").at("warning").get<std::size_t>(), retries);
    EXPECT_EQ(r.report.at("faults").at("player").get<std::size_t>(), retries) << "each one the player's";
    // The frames after the disk filled are lost; the save is the last frame that was written.
    auto kept = Engine::Store::Open(save);
    EXPECT_TRUE(kept->HasKey("Cash"));
    // The report gives the cash as the game held it in memory at the end, while the store gives
    // the last value written. Were they equal, the late frames would have reached the disk.
    EXPECT_NE(kept->GetFloat("Cash", -1.0f), r.report.at("store").at("Cash").get<float>()) << "saved after all";
}

}  // namespace
