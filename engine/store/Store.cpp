#include "engine/store/Store.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "engine/store/StoreFile.h"

namespace Engine {

namespace {
// Room for hours of play before the history's first reallocation.
constexpr std::size_t kHistoryReserve = 4096;
}  // namespace

std::unique_ptr<Store> Store::Open(const std::string& path, std::ostream& diagnostics) {
    std::vector<Entry> rows;
    std::vector<HistoryEntry> history;
    std::unique_ptr<StoreFile> file = StoreFile::Open(path, diagnostics, rows, history);
    std::unique_ptr<Store> store(new Store(path, diagnostics, std::move(file)));
    for (Entry& row : rows) {
        store->_values.emplace(std::move(row.key), Slot{row.isFloat, row.intValue, row.floatValue, false});
    }
    store->_history = std::move(history);
    store->_history.reserve(store->_history.size() + kHistoryReserve);
    store->_historySaved = store->_history.size();
    return store;
}

std::string Store::DefaultPath() {
    // Relative XDG folders are to be ignored, as if unset.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/railhold/save.db";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') {
        throw StoreError("Store: no save file location: neither XDG_DATA_HOME nor HOME is set");
    }
    return std::string(home) + "/.local/share/railhold/save.db";
}

Store::Store(std::string path, std::ostream& diagnostics, std::unique_ptr<StoreFile> file)
    : _path(std::move(path)), _diagnostics(diagnostics), _file(std::move(file)) {}

Store::~Store() {
    try {
        Commit();
    } catch (const StoreError& error) {
        _diagnostics << error.what() << '\n';
    }
}

// A value saved as the other type is read as the type asked for when it converts exactly (a
// whole float as an int, an int a float holds exactly as a float); otherwise the key reads its
// default, said once.
int Store::GetInt(std::string_view key, int defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const Slot& slot = found->second;
    if (!slot.isFloat) return slot.intValue;
    const float value = slot.floatValue;
    if (std::trunc(value) == value && value >= -2147483648.0f && value < 2147483648.0f)
        return static_cast<int>(value);
    ReportMismatch(key, fmt::format("holds the float {}, not an int", value));
    return defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const Slot& slot = found->second;
    if (slot.isFloat) return slot.floatValue;
    const float value = static_cast<float>(slot.intValue);
    if (static_cast<double>(value) == static_cast<double>(slot.intValue)) return value;
    ReportMismatch(key, fmt::format("holds the int {}, which no float holds exactly", slot.intValue));
    return defaultValue;
}

void Store::ReportMismatch(std::string_view key, const std::string& what) const {
    if (_mismatchReported.contains(key)) return;
    _mismatchReported.emplace(key);
    _diagnostics << fmt::format("Store: {}: key {:?} {}; it reads its default\n", _path, key, what);
}

void Store::SetInt(std::string_view key, int value) { Put(key, false, value, 0.0f); }

void Store::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL and a whole -0.0 as the integer 0. Refusing the one and storing
    // the other as +0 keeps the cache equal to what the next launch reads back.
    if (std::isnan(value)) {
        _diagnostics << fmt::format(
            "Store: refused to save NaN under key {:?}; it keeps its previous value\n", key);
        return;
    }
    Put(key, true, 0, value == 0.0f ? 0.0f : value);
}

bool Store::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Store::DeleteAll() {
    _values.clear();
    _dirty.clear();
    _history.clear();
    _historySaved = 0;
    _deleteAllPending = true;
    ++_changes;
}

void Store::AppendHistory(const HistoryEntry& entry) {
    // SQLite would store a NaN as NULL, which the table refuses: the entry would block every
    // later commit. It is refused here instead.
    if (std::isnan(entry.time) || std::isnan(entry.cash) || (entry.price && std::isnan(*entry.price))) {
        _diagnostics << fmt::format("Store: refused a history entry {:?} holding NaN\n", entry.kind);
        return;
    }
    _history.push_back(entry);
}

void Store::Commit() {
    if (!_deleteAllPending && _dirty.empty() && _historySaved == _history.size()) return;
    _file->Begin();
    try {
        if (_deleteAllPending) _file->DeleteAllRows();
        for (const Values::value_type* item : _dirty) {
            _file->WriteRow(item->first, item->second.isFloat, item->second.intValue,
                            item->second.floatValue);
        }
        for (std::size_t i = _historySaved; i < _history.size(); ++i) _file->WriteHistory(_history[i]);
        _file->End();
    } catch (...) {
        _file->Rollback();
        throw;
    }
    for (Values::value_type* item : _dirty) item->second.dirty = false;
    _dirty.clear();
    _deleteAllPending = false;
    _historySaved = _history.size();
}

std::vector<Store::Entry> Store::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, slot] : _values)
        entries.push_back({key, slot.isFloat, slot.intValue, slot.floatValue});
    return entries;
}

const std::string& Store::Path() const { return _path; }

void Store::Put(std::string_view key, bool isFloat, int intValue, float floatValue) {
    auto found = _values.find(key);
    if (found == _values.end()) {
        found = _values.emplace(std::string(key), Slot{}).first;
    } else if (found->second.isFloat == isFloat && found->second.intValue == intValue &&
               found->second.floatValue == floatValue) {
        return;  // already saved, or already queued
    }
    ++_changes;
    Slot& slot = found->second;
    slot.isFloat = isFloat;
    slot.intValue = intValue;
    slot.floatValue = floatValue;
    if (!slot.dirty) {
        slot.dirty = true;
        _dirty.push_back(&*found);
    }
}

}  // namespace Engine
