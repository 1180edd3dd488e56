#include "engine/store/SaveLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/store/SaveFiles.h"
#include "engine/store/Store.h"

namespace Engine {
namespace {

#ifndef __EMSCRIPTEN__
// Wide enough for any pid.
constexpr int kPidWidth = 15;

// The pid the holder wrote into the lock file, for the message; empty when it cannot be read.
std::string HolderOf(int fd) {
    char text[kPidWidth + 1] = {};
    const ssize_t length = pread(fd, text, kPidWidth, 0);
    if (length <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(length));
    pid.erase(pid.find_last_not_of(" \n") + 1);
    return !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// A browser page's files are its own (its memory, copied to IndexedDB): no other process opens
// them, and the browser has no file locks to take.
SaveLock::SaveLock(const std::string&, bool) {}
#else
SaveLock::SaveLock(const std::string& savePath, bool create) {
    // Beside the file itself, so two paths to one save (a symbolic link) share the lock.
    const std::string lockPath = ResolvedPath(savePath) + ".lock";
    const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    _fd = open(lockPath.c_str(), flags, 0644);
    if (_fd < 0) {
        if (!create && errno == ENOENT) return;
        throw StoreError(fmt::format("Store: cannot lock the save {}: cannot open {}: {}", savePath, lockPath,
                                     std::strerror(errno)));
    }
    if (flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = error == EWOULDBLOCK ? HolderOf(_fd) : std::string();
        close(_fd);
        _fd = -1;
        if (error != EWOULDBLOCK) {
            throw StoreError(
                fmt::format("Store: cannot lock the save {}: {}", savePath, std::strerror(error)));
        }
        throw StoreError(fmt::format("Store: the save {} is in use by another process{}; a save has one "
                                     "user at a time, so quit that one first",
                                     savePath, holder.empty() ? "" : " (pid " + holder + ")"));
    }
    // Who holds it, for the message a second process prints; the lock itself does not rest on it.
    // Written at a fixed width over the last holder's, since truncating first would make some file
    // systems flush the file on close, at every start.
    const std::string pid = fmt::format("{:<{}}\n", getpid(), kPidWidth);
    [[maybe_unused]] const ssize_t written = pwrite(_fd, pid.data(), pid.size(), 0);
}
#endif

SaveLock::SaveLock(SaveLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) close(_fd);
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

SaveLock::~SaveLock() {
    if (_fd >= 0) close(_fd);
}

}  // namespace Engine
