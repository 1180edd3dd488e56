#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/SaveLock.h"
#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// The SQLite file behind a Store: the table `store(key, type, value)` of saved values and the
/// table `history(seq, t, kind, subject, level, price, cash)` of moments in the order they were
/// appended, opened in WAL mode with synchronous=NORMAL (a killed process loses nothing
/// committed, and a commit costs no fsync). In a browser it keeps its rollback journal in memory
/// instead, so that the save file is all there is to copy to the browser's storage.
class StoreFile {
public:
    /// Opens or creates the database at `path` and reads its values into `rows` and its history
    /// into `history`, holding the save's lock (SaveLock) while it lives, so a save another
    /// process uses is refused. A file that is not a readable database is moved aside as
    /// `<path>.corrupt-<UTC time>` and a fresh one is made, with one line to `diagnostics`;
    /// malformed rows are skipped with one line each. Throws StoreError when the location cannot
    /// be created or written.
    static std::unique_ptr<StoreFile> Open(const std::string& path, std::ostream& diagnostics,
                                           std::vector<Store::Entry>& rows,
                                           std::vector<Store::HistoryEntry>& history);

    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    /// Starts the write transaction of a commit.
    void Begin();
    /// Deletes every value and the history, inside the transaction.
    void DeleteAllRows();
    /// Inserts or replaces the row of `key`, inside the transaction; `key` must stay alive until
    /// the next call.
    void WriteRow(const std::string& key, bool isFloat, int intValue, float floatValue);
    /// Appends one moment to the history, inside the transaction; `entry` must stay alive until
    /// the next call.
    void WriteHistory(const Store::HistoryEntry& entry);
    /// Commits the transaction.
    void End();
    /// Abandons the transaction, if one is open.
    void Rollback() noexcept;

private:
    explicit StoreFile(std::string path);
    // Opens the connection, checks the file and the table, prepares the statements, reads rows.
    void Connect(std::ostream& diagnostics, std::vector<Store::Entry>& rows,
                 std::vector<Store::HistoryEntry>& history);
    // Runs SQL while opening; with `errorMeansUnreadable` a plain SQL error marks the file unreadable.
    void Execute(const char* sql, const char* what, bool errorMeansUnreadable);
    // Marks the file unreadable unless SQLite finds every page sound.
    void CheckIntegrity();
    // Writes one row inside the open transaction, then again; throws Unreadable when the table
    // cannot hold it, StoreError when a trigger refuses or drops it.
    void ProbeRow();
    void ReadRows(std::ostream& diagnostics, std::vector<Store::Entry>& rows);
    void ReadHistory(std::ostream& diagnostics, std::vector<Store::HistoryEntry>& history);
    sqlite3_stmt* Prepare(const char* sql);
    // Runs a prepared statement that returns no rows, then readies it for reuse.
    void Run(sqlite3_stmt* statement, const char* what);
    // Throws the error of a failed open: unreadable (the file gets moved aside) for corruption, or
    // for a plain SQL error when `errorMeansUnreadable`; StoreError for anything else. `reason`
    // is SQLite's message when taken before something replaced it, else read now.
    [[noreturn]] void FailOpen(int code, bool errorMeansUnreadable, const char* what, std::string reason = {}) const;
    StoreError WriteError(int code, const char* what) const;

    std::string _path;
    SaveLock _lock;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _deleteHistory = nullptr;
    sqlite3_stmt* _appendHistory = nullptr;
};

}  // namespace Engine
