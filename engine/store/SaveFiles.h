#pragma once

#include <array>
#include <string>

namespace Engine {

/// The path of a store that is never saved.
inline constexpr const char* kMemoryPath = ":memory:";

/// Long enough to outwait the sqlite3 tool writing a row, short enough not to hang a frame for long.
inline constexpr int kBusyTimeoutMilliseconds = 1000;

/// The files SQLite keeps beside a save while it is in use, or after a crash; each belongs to the
/// save and would be replayed into whatever file next takes the save's name.
inline constexpr std::array<const char*, 3> kJournalSuffixes{"-wal", "-shm", "-journal"};

/// The file `path` names, with symbolic links followed (as SQLite follows them to put the journal
/// files beside the real file); `path` itself when it cannot be resolved.
std::string ResolvedPath(const std::string& path);

/// Creates the folders above `path`; throws StoreError naming both.
void CreateParentFolder(const std::string& path);
}  // namespace Engine
