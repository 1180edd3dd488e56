#pragma once

#include <string>

namespace Engine {

/// One process per save: an exclusive lock on `<save>.lock`, beside the save. The lock belongs to
/// an open file, so the system lets go of it when the process ends, however it ends (kill -9
/// included); the file itself stays, harmless, for the next owner.
class SaveLock {
public:
    /// Holds nothing.
    SaveLock() = default;
    /// Takes the lock of the save at `savePath`, creating its lock file when `create`; without
    /// `create` a save that has no lock file is taken as unused and nothing is held. Throws
    /// StoreError naming the save when another process holds it or the lock file cannot be made.
    SaveLock(const std::string& savePath, bool create);
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock();

private:
    int _fd = -1;
};

}  // namespace Engine
