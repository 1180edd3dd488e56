// Backing a save up into one file and restoring it, each replacing its target in one rename.
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/store/SaveFiles.h"
#include "engine/store/SaveLock.h"
#include "engine/store/Store.h"

namespace Engine {
namespace {

// A plain connection to an existing file, closed with the object.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(_db); }

    // Opens the existing file at `path`; false when SQLite cannot.
    bool Open(const std::string& path, int flags) {
        const int code = sqlite3_open_v2(path.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code == SQLITE_OK) sqlite3_busy_timeout(_db, kBusyTimeoutMilliseconds);
        return code == SQLITE_OK;
    }
    // Runs one statement, with `text` bound to its first parameter when given; the error, or empty.
    std::string Run(const char* sql, const std::string* text = nullptr, std::string* firstColumn = nullptr) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK && text != nullptr)
            code = sqlite3_bind_text(statement, 1, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code == SQLITE_ROW && firstColumn != nullptr) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *firstColumn = value != nullptr ? value : "";
        }
        std::string error = code == SQLITE_ROW || code == SQLITE_DONE ? "" : sqlite3_errmsg(_db);
        sqlite3_finalize(statement);
        return error;
    }

private:
    sqlite3* _db = nullptr;
};

// Why the file at `path` is not a save we can copy, or empty: it must be a database whose every
// page is sound and that has the table of saved values.
std::string WhyNotASave(Connection& save, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "there is no save file there";
    std::string verdict;
    std::string problem = save.Run("PRAGMA quick_check(1)", nullptr, &verdict);
    if (problem.empty() && verdict != "ok") problem = verdict;
    if (problem.empty()) problem = save.Run("SELECT key, type, value FROM store LIMIT 1");
    return problem.empty() ? "" : "it is not a readable save (" + problem + ")";
}

void Sync(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) close(fd);
    if (!synced) throw StoreError(fmt::format("Store: cannot write {} to the disk: {}", path, std::strerror(error)));
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// Closes the save at `path` as its last user would: what its WAL holds goes into the file and the
// WAL is removed, so the file is whole on its own until the rename replaces it. A file SQLite
// cannot use is left as it is: it is about to be replaced.
void SettleInPlace(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    Connection old;
    if (old.Open(path, SQLITE_OPEN_READWRITE)) old.Run("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Writes a consistent copy of the open `source` beside `target`, puts it on the disk, and then puts
// it in place of `target` and of the journal files that belong to the file it replaces.
void CopyInPlaceOf(Connection& source, const std::string& sourcePath, const std::string& named) {
    // A symbolic link keeps pointing at the save: the file it names is the one replaced.
    const std::string target = ResolvedPath(named);
    const std::string fresh = target + ".new-" + std::to_string(getpid());
    std::error_code error;
    std::filesystem::remove(fresh, error);
    const std::string problem = source.Run("VACUUM INTO ?1", &fresh);
    if (!problem.empty()) {
        std::filesystem::remove(fresh, error);
        throw StoreError(fmt::format("Store: cannot copy {} to {}: {}", sourcePath, target, problem));
    }
    try {
        Sync(fresh, O_RDONLY);
        SettleInPlace(target);
        for (const char* suffix : kJournalSuffixes) {
            std::filesystem::remove(target + suffix, error);
            if (error)
                throw StoreError(fmt::format("Store: cannot remove {}: {}", target + suffix, error.message()));
        }
        std::filesystem::rename(fresh, target, error);
        if (error) throw StoreError(fmt::format("Store: cannot replace {}: {}", target, error.message()));
    } catch (const StoreError&) {
        std::filesystem::remove(fresh, error);
        throw;
    }
    Sync(FolderOf(target), O_RDONLY | O_DIRECTORY);
}

void CheckTwoFiles(const std::string& from, const std::string& to) {
    if (from == kMemoryPath || to == kMemoryPath)
        throw StoreError("Store: :memory: keeps nothing to back up or restore; name a save file");
    std::error_code error;
    if (from == to || std::filesystem::equivalent(from, to, error))
        throw StoreError(fmt::format("Store: {} cannot be copied onto itself", from));
}

}  // namespace

void Store::Backup(const std::string& savePath, const std::string& backupPath) {
    CheckTwoFiles(savePath, backupPath);
    const SaveLock saveLock(savePath, false);
    const SaveLock backupLock(backupPath, false);
    Connection save;
    std::string problem = save.Open(savePath, SQLITE_OPEN_READWRITE) ? WhyNotASave(save, savePath)
                                                                      : "there is no save file there";
    if (!problem.empty()) throw StoreError(fmt::format("Store: cannot back up {}: {}", savePath, problem));
    CreateParentFolder(backupPath);
    CopyInPlaceOf(save, savePath, backupPath);
}

void Store::Restore(const std::string& backupPath, const std::string& savePath) {
    CheckTwoFiles(backupPath, savePath);
    CreateParentFolder(savePath);
    const SaveLock saveLock(savePath, true);
    const SaveLock backupLock(backupPath, false);
    Connection backup;
    // Read-only, so a backup on a write-protected disk restores too.
    std::string problem = backup.Open(backupPath, SQLITE_OPEN_READONLY) ? WhyNotASave(backup, backupPath)
                                                                         : "there is no save file there";
    if (!problem.empty())
        throw StoreError(fmt::format("Store: cannot restore from {}: {}", backupPath, problem));
    CopyInPlaceOf(backup, backupPath, savePath);
}

}  // namespace Engine
