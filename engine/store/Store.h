#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class StoreFile;

/// Raised when the save file cannot be opened, created or written; the message names the path and the reason.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The persistent store: text keys to 32-bit ints or floats, read with a default, and beside
/// them a history: moments of play in the order they happened, appended and never changed.
///
/// Every value lives in a memory cache, so a set is visible to the next read at once. Sets are
/// saved by Commit(), all of them in one transaction, so a group of sets made together is either
/// all in the file or not at all after a crash. The game commits once at the end of every frame.
/// A Store belongs to one thread; `diagnostics` must outlive it.
class Store {
public:
    /// One saved value, as reported by Entries().
    struct Entry {
        std::string key;
        bool isFloat;
        int intValue;
        float floatValue;
    };
    /// One moment of the history: when (`time`), what (`kind`, and the `subject` it concerns
    /// when the kind alone does not tell), the level reached, the price paid if any, and the
    /// cash held after it.
    struct HistoryEntry {
        double time = 0.0;
        std::string kind;
        std::string subject;  // empty when the kind tells it all
        int level = 0;
        std::optional<float> price;
        float cash = 0.0f;
    };

    /// Opens (or creates) the store at `path`, ":memory:" for one that is never saved.
    /// A file that is not a readable database is moved aside and replaced by a fresh store; the
    /// one line saying so goes to `diagnostics`. Throws StoreError when the location is unwritable.
    static std::unique_ptr<Store> Open(const std::string& path, std::ostream& diagnostics = std::cerr);

    /// Writes a consistent copy of the save at `savePath` to `backupPath` as one self-contained
    /// file, replacing what was there in one step. Refused, like every use of a save, while
    /// another process uses the save or the backup. Throws StoreError naming the file at fault.
    static void Backup(const std::string& savePath, const std::string& backupPath);
    /// Replaces the save at `savePath`, with its journal files, by the copy in `backupPath` in one
    /// step: a crash leaves either the old save or the restored one. The backup must be a
    /// readable save; refused while another process uses the save. Throws StoreError.
    static void Restore(const std::string& backupPath, const std::string& savePath);

    /// $XDG_DATA_HOME/railhold/save.db, else ~/.local/share/railhold/save.db. Throws StoreError
    /// when there is no home folder to put it in.
    static std::string DefaultPath();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    /// Commits what is pending; a failure is written to the diagnostics stream.
    ~Store();

    /// The int stored under `key`, or `defaultValue` when the key is absent. A float saved there
    /// is read when it is a whole number in range; any other reads the default (said once).
    int GetInt(std::string_view key, int defaultValue) const;
    /// The float stored under `key`, or `defaultValue` when the key is absent. An int saved there
    /// is read when a float holds it exactly; any other reads the default (said once).
    float GetFloat(std::string_view key, float defaultValue) const;
    /// Stores an int under `key`, replacing a value of either type.
    void SetInt(std::string_view key, int value);
    /// Stores a float under `key`, replacing a value of either type. NaN cannot be saved: it is
    /// refused (the old value stays, one diagnostics line) and -0 is stored as 0.
    void SetFloat(std::string_view key, float value);
    /// Whether `key` holds a value of either type.
    bool HasKey(std::string_view key) const;
    /// Rises with every set that changes a value and with every DeleteAll(): a reader that saw
    /// the same count before can skip reading again.
    std::uint64_t ChangeCount() const { return _changes; }
    /// Removes every key and the whole history; the file is emptied by the next Commit().
    void DeleteAll();
    /// Adds a moment to the end of the history; saved by the next Commit(), with the sets of
    /// the same frame. An entry holding NaN is refused (one diagnostics line). Makes no
    /// allocation while the history is within its reserve and the names are short.
    void AppendHistory(const HistoryEntry& entry);
    /// The history, oldest first: what the file held at open, then what was appended since.
    const std::vector<HistoryEntry>& History() const { return _history; }
    /// Writes everything set or appended since the last commit in one transaction; nothing
    /// when nothing is pending. Throws StoreError when the file cannot be written (the changes
    /// stay pending).
    void Commit();

    /// Every key with its value, sorted by key.
    std::vector<Entry> Entries() const;
    /// The path the store was opened with.
    const std::string& Path() const;

private:
    void ReportMismatch(std::string_view key, const std::string& what) const;
    struct Slot {
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
        bool dirty = false;
    };
    using Values = std::map<std::string, Slot, std::less<>>;

    Store(std::string path, std::ostream& diagnostics, std::unique_ptr<StoreFile> file);
    // Stores a value under `key` and queues it for the next commit, unless the key already
    // holds exactly this value (the game may write the same value every frame).
    void Put(std::string_view key, bool isFloat, int intValue, float floatValue);

    std::string _path;
    std::ostream& _diagnostics;
    // Keys saved as the other type whose value could not be read as asked, said once each.
    mutable std::set<std::string, std::less<>> _mismatchReported;
    std::unique_ptr<StoreFile> _file;
    Values _values;
    // Entries changed since the last commit; map nodes never move, so the pointers stay valid
    // until DeleteAll() clears both.
    std::vector<Values::value_type*> _dirty;
    bool _deleteAllPending = false;
    std::uint64_t _changes = 0;
    std::vector<HistoryEntry> _history;
    std::size_t _historySaved = 0;  // entries of _history already in the file
};

}  // namespace Engine
