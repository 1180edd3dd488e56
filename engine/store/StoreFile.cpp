#include "engine/store/StoreFile.h"

#include <fmt/format.h>
#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <system_error>

#include "engine/core/RecyclingHeap.h"
#include "engine/store/SaveFiles.h"

namespace Engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float')), value NUMERIC NOT NULL)";

// The history keeps its order by `seq`; the names are short texts, the price NULL when none was paid.
constexpr const char* kCreateHistory =
    "CREATE TABLE IF NOT EXISTS history(seq INTEGER PRIMARY KEY, t REAL NOT NULL, kind TEXT NOT NULL, "
    "subject TEXT NOT NULL, level INTEGER NOT NULL, price REAL, cash REAL NOT NULL)";

// Every commit allocates and frees (statement values, the transaction's page lists): SQLite's
// memory comes from the recycling heap, so the commits of steady play reuse earlier blocks. It
// has to be set before SQLite's first use in the process, and a process that used SQLite first
// keeps SQLite's own heap.
void UseRecyclingHeap() {
    static std::once_flag once;
    std::call_once(once, [] {
        static const sqlite3_mem_methods methods{
            [](int size) { return RecyclingHeap::Allocate(static_cast<std::size_t>(size)); },
            [](void* block) { RecyclingHeap::Release(block); },
            [](void* block, int size) { return RecyclingHeap::Resize(block, static_cast<std::size_t>(size)); },
            [](void* block) { return static_cast<int>(RecyclingHeap::UsableSize(block)); },
            [](int size) { return static_cast<int>((size + 15) & ~15); },
            [](void*) { return SQLITE_OK; },
            [](void*) {},
            nullptr};
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    });
}

// The file exists but is not a database we can read: it is moved aside, not reported as an error.
class Unreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finalizes the statements used only while opening.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using ScopedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite's message, led by the permission problem behind it when there is one: for a folder we
// cannot write, SQLite only says "unable to open database file" or "readonly database".
std::string Reason(sqlite3* db, int code, const std::string& path) {
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_PERM &&
        primary != SQLITE_IOERR) {
        return reason;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return fmt::format("the folder {} is not writable ({})", folder, reason);
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), R_OK | W_OK) != 0) {
        return fmt::format("the file is not readable and writable ({})", reason);
    }
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) reason += " (" + std::generic_category().message(systemError) + ")";
    return reason;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves the unreadable file to `<path>.corrupt-<UTC time>` and returns that name. Its journal files
// go with it: left behind, SQLite would replay them into the fresh store.
std::string MoveAside(const std::string& path) {
    const std::string stamped = path + ".corrupt-" + UtcStamp();
    std::string target = stamped;
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(target, error); ++copy) {
        target = stamped + "-" + std::to_string(copy);
    }
    std::filesystem::rename(path, target, error);
    for (const char* suffix : kJournalSuffixes) {
        if (error) break;
        if (std::filesystem::exists(path + suffix)) {
            std::filesystem::rename(path + suffix, target + suffix, error);
        }
    }
    if (error) {
        throw StoreError(
            fmt::format("Store: {} is not a readable database and cannot be moved aside to {}: {}", path,
                        target, error.message()));
    }
    return target;
}

// SQLite acts on a -wal file beside any file it opens (it may empty it on close), so a file
// without the database header is found out before SQLite sees it, leaving its WAL untouched.
bool HasDatabaseHeader(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with the terminating zero
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0) {
        return true;  // missing or empty: SQLite makes a fresh database of it (or reports the error)
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return true;  // not ours to read: SQLite reports why
    char start[sizeof kHeader] = {};
    file.read(start, sizeof start);
    return file.gcount() == sizeof start && std::memcmp(start, kHeader, sizeof kHeader) == 0;
}

}  // namespace

std::string ResolvedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

void CreateParentFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) {
        throw StoreError(fmt::format("Store: cannot create the folder {} for {}: {}", parent.string(), path,
                                     error.message()));
    }
}

std::unique_ptr<StoreFile> StoreFile::Open(const std::string& path, std::ostream& diagnostics,
                                           std::vector<Store::Entry>& rows,
                                           std::vector<Store::HistoryEntry>& history) {
    if (path.empty()) throw StoreError("Store: the save file path is empty");
    const bool inMemory = path == kMemoryPath;
    if (!inMemory) CreateParentFolder(path);
    // Taken before anything reads the file: a save in use is neither read nor moved aside.
    SaveLock lock = inMemory ? SaveLock() : SaveLock(path, true);
    auto connect = [&] {
        std::unique_ptr<StoreFile> file(new StoreFile(path));
        file->Connect(diagnostics, rows, history);
        file->_lock = std::move(lock);
        return file;
    };
    try {
        return connect();
    } catch (const Unreadable& unreadable) {
        // The failed connection is closed by now, so the file can be moved.
        const std::string movedTo = MoveAside(path);
        diagnostics
            << fmt::format(
                   "Store: {} is not a readable database ({}); moved it to {} and started a fresh store\n",
                   path, unreadable.what(), movedTo)
            << std::flush;
        try {
            return connect();
        } catch (const Unreadable& again) {
            throw StoreError(fmt::format("Store: cannot start a fresh store at {}: {}", path, again.what()));
        }
    }
}

StoreFile::StoreFile(std::string path) : _path(std::move(path)) {}

StoreFile::~StoreFile() {
    for (sqlite3_stmt* statement : {_begin, _commit, _rollback, _deleteAll, _upsert, _deleteHistory, _appendHistory})
        sqlite3_finalize(statement);
    sqlite3_close_v2(_db);
}

void StoreFile::Connect(std::ostream& diagnostics, std::vector<Store::Entry>& rows,
                        std::vector<Store::HistoryEntry>& history) {
    if (_path != kMemoryPath && !HasDatabaseHeader(_path)) throw Unreadable("file is not a database");
    UseRecyclingHeap();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr);
    if (code != SQLITE_OK)
        throw StoreError(fmt::format("Store: cannot open {}: {}", _path, Reason(_db, code, _path)));
    // SQLite falls back to read-only for a write-protected file; we would only find out at the first commit.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        throw StoreError(fmt::format("Store: cannot write {}: the file is read-only", _path));
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMilliseconds);

    // Everything that can find the file unreadable runs before the first write to it, so a file
    // that gets moved aside is moved exactly as it was.
    CheckIntegrity();
    // A failing CREATE TABLE means something else (an index, a view) holds the name `store`.
    Execute(kCreateTable, "create the table", true);
    _begin = Prepare("BEGIN IMMEDIATE");
    _commit = Prepare("COMMIT");
    _rollback = Prepare("ROLLBACK");
    _deleteAll = Prepare("DELETE FROM store");
    _upsert = Prepare(
        "INSERT INTO store(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    ReadRows(diagnostics, rows);
    // A row written and taken back, still before anything changes the file: a table that cannot
    // hold ours (a key column of another type, a constraint of its own) is unreadable now, rather
    // than a game that plays on and never saves.
    Begin();
    ProbeRow();
    Rollback();
    // The history table comes after: a save made before it existed gains it here, and one whose
    // table of that name is not ours is found unreadable before that table is written.
    Execute(kCreateHistory, "create the history table", true);
    _deleteHistory = Prepare("DELETE FROM history");
    _appendHistory = Prepare(
        "INSERT INTO history(t, kind, subject, level, price, cash) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    ReadHistory(diagnostics, history);

#ifdef __EMSCRIPTEN__
    // In a browser the files live in the page's memory, and after each commit the page copies
    // every file the commit changed to IndexedDB, whole; a commit runs within one task of the
    // page, so no copy catches one half done, and a page that dies mid-commit takes its memory
    // with it while IndexedDB keeps the last copy. So the rollback journal stays in memory: each
    // copy is the save file alone (a WAL and its index would go with it every time, growing up
    // to the next checkpoint), and a commit writes no journal file.
    Execute("PRAGMA journal_mode=MEMORY", "set the journal mode", false);
#else
    // WAL with synchronous=NORMAL: a commit is an append without fsync, and a killed process still
    // loses nothing it committed (only a power cut can drop the latest commits, never corrupt).
    Execute("PRAGMA journal_mode=WAL", "set the journal mode", false);
    // The WAL would grow to SQLite's default of 1000 pages (4 MB beside a save of a few pages)
    // before its contents went into the save; checkpoint far sooner (each commit of a frame adds
    // a page or two), and cut the file back after: a few hundred KB at most.
    constexpr int kCheckpointPages = 64;
    constexpr int kWalBytesKept = 64 * 1024;
    Execute(fmt::format("PRAGMA wal_autocheckpoint={}", kCheckpointPages).c_str(), "set the checkpoint interval",
            false);
    Execute(fmt::format("PRAGMA journal_size_limit={}", kWalBytesKept).c_str(), "set the journal size limit", false);
#endif
    Execute("PRAGMA synchronous=NORMAL", "set the synchronous mode", false);
    // Taking the write lock once makes a file we cannot write fail here, not at the first commit.
    Begin();
    End();
}

void StoreFile::ProbeRow() {
    const std::string key = "railhold probe";
    // Written twice: the second write takes the way of every later save of a key, an update.
    for (const double value : {0.5, 0.25}) {
        int code = sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (code == SQLITE_OK) code = sqlite3_bind_text(_upsert, 2, "float", -1, SQLITE_STATIC);
        if (code == SQLITE_OK) code = sqlite3_bind_double(_upsert, 3, value);
        if (code == SQLITE_OK) code = sqlite3_step(_upsert);
        const int extended = sqlite3_extended_errcode(_db);
        const bool written = code == SQLITE_DONE && sqlite3_changes(_db) == 1;
        // Taken before the reset and the rollback replace SQLite's message.
        const std::string reason = code == SQLITE_DONE ? "" : Reason(_db, code, _path);
        sqlite3_reset(_upsert);
        if (written) continue;
        Rollback();
        // A trigger is somebody's rule about this save, not damage: the file stays where it is.
        if (code == SQLITE_DONE || extended == SQLITE_CONSTRAINT_TRIGGER) {
            throw StoreError(fmt::format(
                "Store: cannot save to {}: a trigger in the file {} the values the game writes{}; the "
                "file is left as it is (drop the trigger, or move the file away for a fresh start)",
                _path, code == SQLITE_DONE ? "silently drops" : "refuses", reason.empty() ? "" : " (" + reason + ")"));
        }
        const int primary = code & 0xff;
        if (primary == SQLITE_MISMATCH || primary == SQLITE_CONSTRAINT)
            throw Unreadable("the table cannot hold a saved value: " + reason);
        FailOpen(code, false, "write a value", reason);
    }
}

void StoreFile::Execute(const char* sql, const char* what, bool errorMeansUnreadable) {
    const int code = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) FailOpen(code, errorMeansUnreadable, what);
}

void StoreFile::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    ScopedStatement check(raw);
    if (code != SQLITE_OK) FailOpen(code, false, "check the file");
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) FailOpen(code, false, "check the file");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        throw Unreadable(verdict != nullptr ? verdict : "integrity check failed");
    }
}

void StoreFile::ReadRows(std::ostream& diagnostics, std::vector<Store::Entry>& rows) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(_db, "SELECT key, type, value FROM store", -1, &raw, nullptr);
    ScopedStatement select(raw);
    if (code != SQLITE_OK) FailOpen(code, true, "read the table");
    rows.clear();
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const std::string key = keyText != nullptr ? std::string(keyText, sqlite3_column_bytes(row, 0)) : "";
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const std::string_view type = typeText != nullptr ? typeText : "";
        const int valueType = sqlite3_column_type(row, 2);
        std::string problem;
        if (keyText == nullptr) {
            problem = "the key is NULL";
        } else if (type == "int") {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (valueType != SQLITE_INTEGER) {
                problem = "the value is not an integer";
            } else if (value < INT_MIN || value > INT_MAX) {
                problem = fmt::format("{} is out of range for a 32-bit int", value);
            } else {
                rows.push_back({key, false, static_cast<int>(value), 0.0f});
            }
        } else if (type == "float") {
            const double value = sqlite3_column_double(row, 2);
            if (valueType != SQLITE_INTEGER && valueType != SQLITE_FLOAT) {
                problem = "the value is not a number";
            } else if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                problem = fmt::format("{} is out of range for a 32-bit float", value);
            } else {
                rows.push_back({key, true, 0, static_cast<float>(value)});
            }
        } else {
            problem = fmt::format("the type {:?} is neither 'int' nor 'float'", type);
        }
        if (!problem.empty()) {
            diagnostics << fmt::format("Store: {}: skipped the row of key {:?}: {}\n", _path, key, problem);
        }
    }
    if (code != SQLITE_DONE) FailOpen(code, false, "read the table");
}

void StoreFile::ReadHistory(std::ostream& diagnostics, std::vector<Store::HistoryEntry>& history) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(_db, "SELECT seq, t, kind, subject, level, price, cash FROM history ORDER BY seq",
                                  -1, &raw, nullptr);
    ScopedStatement select(raw);
    if (code != SQLITE_OK) FailOpen(code, true, "read the history");
    history.clear();
    const auto text = [](sqlite3_stmt* row, int column) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return chars != nullptr ? std::string(chars, sqlite3_column_bytes(row, column)) : std::string();
    };
    const auto isNumber = [](sqlite3_stmt* row, int column) {
        const int type = sqlite3_column_type(row, column);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    };
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const sqlite3_int64 level = sqlite3_column_int64(row, 4);
        const bool priced = sqlite3_column_type(row, 5) != SQLITE_NULL;
        const char* problem = nullptr;
        if (!isNumber(row, 1) || !isNumber(row, 6) || (priced && !isNumber(row, 5)))
            problem = "a time, price or cash that is not a number";
        else if (sqlite3_column_type(row, 4) != SQLITE_INTEGER || level < INT_MIN || level > INT_MAX)
            problem = "a level that is not a 32-bit int";
        if (problem != nullptr) {
            diagnostics << fmt::format("Store: {}: skipped history entry {}: {}\n", _path,
                                       sqlite3_column_int64(row, 0), problem);
            continue;
        }
        Store::HistoryEntry entry;
        entry.time = sqlite3_column_double(row, 1);
        entry.kind = text(row, 2);
        entry.subject = text(row, 3);
        entry.level = static_cast<int>(level);
        if (priced) entry.price = static_cast<float>(sqlite3_column_double(row, 5));
        entry.cash = static_cast<float>(sqlite3_column_double(row, 6));
        history.push_back(std::move(entry));
    }
    if (code != SQLITE_DONE) FailOpen(code, false, "read the history");
}

sqlite3_stmt* StoreFile::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    // Only ever called while opening: an error here means the table is not the one we write
    // (missing columns, no unique key), so the file counts as unreadable.
    if (code != SQLITE_OK) FailOpen(code, true, "prepare a statement");
    return statement;
}

void StoreFile::FailOpen(int code, bool errorMeansUnreadable, const char* what, std::string reason) const {
    if (reason.empty()) reason = Reason(_db, code, _path);
    if (IsCorruption(code) || (errorMeansUnreadable && (code & 0xff) == SQLITE_ERROR))
        throw Unreadable(reason);
    throw StoreError(fmt::format("Store: cannot open {} ({}): {}", _path, what, reason));
}

void StoreFile::Begin() { Run(_begin, "begin a transaction"); }

void StoreFile::DeleteAllRows() {
    Run(_deleteAll, "delete all values");
    Run(_deleteHistory, "delete the history");
}

void StoreFile::WriteHistory(const Store::HistoryEntry& entry) {
    sqlite3_stmt* append = _appendHistory;
    int code = sqlite3_bind_double(append, 1, entry.time);
    if (code == SQLITE_OK)
        code = sqlite3_bind_text(append, 2, entry.kind.data(), static_cast<int>(entry.kind.size()), SQLITE_STATIC);
    if (code == SQLITE_OK)
        code = sqlite3_bind_text(append, 3, entry.subject.data(), static_cast<int>(entry.subject.size()),
                                 SQLITE_STATIC);
    if (code == SQLITE_OK) code = sqlite3_bind_int(append, 4, entry.level);
    if (code == SQLITE_OK) code = entry.price ? sqlite3_bind_double(append, 5, *entry.price) : sqlite3_bind_null(append, 5);
    if (code == SQLITE_OK) code = sqlite3_bind_double(append, 6, entry.cash);
    if (code != SQLITE_OK) throw WriteError(code, "bind a history entry");
    Run(append, "append to the history");
}

void StoreFile::WriteRow(const std::string& key, bool isFloat, int intValue, float floatValue) {
    int code = sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (code == SQLITE_OK) code = sqlite3_bind_text(_upsert, 2, isFloat ? "float" : "int", -1, SQLITE_STATIC);
    // A float widens to a double exactly, so reading the double back gives the same float bits.
    if (code == SQLITE_OK) {
        code = isFloat ? sqlite3_bind_double(_upsert, 3, floatValue) : sqlite3_bind_int(_upsert, 3, intValue);
    }
    if (code != SQLITE_OK) throw WriteError(code, "bind a value");
    Run(_upsert, "write a value");
}

void StoreFile::End() {
    Run(_commit, "commit");
#ifdef __EMSCRIPTEN__
    // In a browser the file lives in the page's memory until the page writes it to IndexedDB.
    EM_ASM({ if (Module.railholdPersist) Module.railholdPersist(); });
#endif
}

void StoreFile::Rollback() noexcept {
    if (_db == nullptr || sqlite3_get_autocommit(_db) != 0) return;
    sqlite3_step(_rollback);
    sqlite3_reset(_rollback);
}

void StoreFile::Run(sqlite3_stmt* statement, const char* what) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        // Take the message before the reset can replace it.
        StoreError error = WriteError(code, what);
        sqlite3_reset(statement);
        throw error;
    }
    sqlite3_reset(statement);
}

StoreError StoreFile::WriteError(int code, const char* what) const {
    return StoreError(
        fmt::format("Store: cannot save to {} ({}): {}", _path, what, Reason(_db, code, _path)));
}

}  // namespace Engine
