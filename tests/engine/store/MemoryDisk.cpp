/*
 * Implements an SQLite VFS whose files are byte vectors held in maps. SQLite reaches it through
 * static callbacks: those given the VFS find their disk through pAppData, those given a file
 * through the File record that Open fills in. Writes and truncations go into both a file's current
 * bytes and its pending list, and Sync makes the current bytes the synced ones. RestorePower
 * rebuilds each file from its synced bytes, with or without some of the pending changes. Powered
 * counts the operations that change file bytes and makes them fail once the cut is reached.
 */
#include "MemoryDisk.h"

#include <algorithm>
#include <cstring>

namespace Engine::Testing {

struct MemoryDisk::File {
    sqlite3_file base;  // first, so SQLite's pointer is ours
    MemoryDisk* disk;
    std::string* name;  // owned; a pointer keeps File a plain struct SQLite may hand around
    bool deleteOnClose;

    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    // Looks the file up by name at each call, so no reference into the map is kept between
    // callbacks; a name that has been erased comes back as an empty file.
    Contents& Data() const { return disk->_files[*name]; }
};

MemoryDisk::MemoryDisk() {
    // Must come before the registration below: once this disk is the default, the same lookup
    // would return it, and Randomness and the clock calls would call themselves.
    _system = sqlite3_vfs_find(nullptr);
    _vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file handle and passes them to Open, so File never
    // allocates itself.
    _vfs.szOsFile = sizeof(File);
    _vfs.mxPathname = 1024;
    _vfs.zName = "railhold-memory-disk";
    _vfs.pAppData = this;
    _vfs.xOpen = Open;
    _vfs.xDelete = Delete;
    _vfs.xAccess = Access;
    _vfs.xFullPathname = FullPathname;
    _vfs.xRandomness = Randomness;
    _vfs.xSleep = Sleep;
    _vfs.xCurrentTime = CurrentTime;
    _vfs.xGetLastError = GetLastError;
    _vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&_vfs, 1);
}

MemoryDisk::~MemoryDisk() { sqlite3_vfs_unregister(&_vfs); }

void MemoryDisk::Apply(const Pending& change, std::vector<char>& bytes) {
    // A truncation beyond the end grows the file with zeros.
    if (change.truncation) {
        bytes.resize(change.offset);
        return;
    }
    // A write past the end fills the gap with zeros: 4 bytes at offset 8 of a 4-byte file give 12
    // bytes, with 4 to 7 zero.
    if (bytes.size() < change.offset + change.bytes.size()) bytes.resize(change.offset + change.bytes.size());
    std::copy(change.bytes.begin(), change.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(change.offset));
}

void MemoryDisk::RestorePower(std::mt19937* survivors) {
    for (auto& [name, contents] : _files) {
        // Survivors are replayed over the synced bytes in the order they were made. If a 512-byte
        // write at 0 of an empty file is dropped and the next, at 512, is kept, the file has 1024
        // bytes, the first half zero.
        if (survivors != nullptr)
            for (const Pending& change : contents.pending)
                if ((*survivors)() % 2 == 0) Apply(change, contents.synced);
        contents.pending.clear();
        contents.current = contents.synced;
    }
    _sharedMemory.clear();
    // A negative value means no cut is planned; the operation count itself runs on.
    _cutAt = -1;
}

void MemoryDisk::Erase() {
    _files.clear();
    _sharedMemory.clear();
}

bool MemoryDisk::Powered() {
    // With 10 operations done, CutPowerAfter(3) sets _cutAt to 13: three more succeed, and the
    // next finds 13 >= 13. A refused operation isn't counted, so the power stays off until
    // RestorePower or a new cut point.
    if (_cutAt >= 0 && _operations >= _cutAt) return false;
    ++_operations;
    return true;
}

int MemoryDisk::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<MemoryDisk*>(vfs->pAppData);
    File& opened = File::Of(file);
    // SQLite passes a null name for a temporary file; the counter keeps such files apart.
    const std::string path = name != nullptr ? name : "temporary-" + std::to_string(disk->_nextTemporary++);
    if (!disk->_files.contains(path)) {
        if ((flags & SQLITE_OPEN_CREATE) == 0) return SQLITE_CANTOPEN;
        disk->_files[path];
    }
    opened.disk = disk;
    opened.name = new std::string(path);
    opened.deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    opened.base.pMethods = &Methods();
    if (outFlags != nullptr) *outFlags = flags;
    return SQLITE_OK;
}

int MemoryDisk::Delete(sqlite3_vfs* vfs, const char* name, int) {
    auto* disk = static_cast<MemoryDisk*>(vfs->pAppData);
    // Takes effect at once, synced bytes included: a deletion is neither pending nor counted as an
    // operation, so a power cut doesn't undo it.
    return disk->_files.erase(name) == 1 ? SQLITE_OK : SQLITE_IOERR_DELETE_NOENT;
}

int MemoryDisk::Access(sqlite3_vfs* vfs, const char* name, int, int* result) {
    *result = static_cast<MemoryDisk*>(vfs->pAppData)->_files.contains(name) ? 1 : 0;
    return SQLITE_OK;
}

int MemoryDisk::FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

int MemoryDisk::Randomness(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* system = static_cast<MemoryDisk*>(vfs->pAppData)->_system;
    return system->xRandomness(system, size, out);
}

// Reports the whole time as slept without waiting, so tests don't slow down.
int MemoryDisk::Sleep(sqlite3_vfs*, int microseconds) { return microseconds; }

int MemoryDisk::CurrentTime(sqlite3_vfs* vfs, double* now) {
    sqlite3_vfs* system = static_cast<MemoryDisk*>(vfs->pAppData)->_system;
    return system->xCurrentTime(system, now);
}

int MemoryDisk::CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    sqlite3_vfs* system = static_cast<MemoryDisk*>(vfs->pAppData)->_system;
    return system->xCurrentTimeInt64(system, now);
}

int MemoryDisk::GetLastError(sqlite3_vfs*, int, char*) { return 0; }

int MemoryDisk::Close(sqlite3_file* file) {
    File& closed = File::Of(file);
    // The name is the map key, so the file must be erased before the name is freed.
    if (closed.deleteOnClose) closed.disk->_files.erase(*closed.name);
    delete closed.name;
    return SQLITE_OK;
}

int MemoryDisk::Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const std::vector<char>& bytes = File::Of(file).Data().current;
    const auto start = static_cast<std::size_t>(offset);
    const std::size_t available = start < bytes.size() ? std::min<std::size_t>(bytes.size() - start, amount) : 0;
    if (available > 0) std::memcpy(buffer, bytes.data() + start, available);
    if (available == static_cast<std::size_t>(amount)) return SQLITE_OK;
    // SQLite expects the missing tail of a short read to be zeroed. Reading 64 bytes at offset 80
    // of a 100-byte file copies 20 and clears 44.
    std::memset(static_cast<char*>(buffer) + available, 0, static_cast<std::size_t>(amount) - available);
    return SQLITE_IOERR_SHORT_READ;
}

int MemoryDisk::Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    File& written = File::Of(file);
    // Checked before Powered, so a write refused for lack of space doesn't use up an operation.
    if (written.disk->_full) return SQLITE_FULL;
    if (!written.disk->Powered()) return SQLITE_IOERR_WRITE;
    Contents& contents = written.Data();
    const auto* start = static_cast<const char*>(buffer);
    contents.pending.push_back({static_cast<std::size_t>(offset), std::vector<char>(start, start + amount), false});
    Apply(contents.pending.back(), contents.current);
    return SQLITE_OK;
}

int MemoryDisk::Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& truncated = File::Of(file);
    if (!truncated.disk->Powered()) return SQLITE_IOERR_TRUNCATE;
    Contents& contents = truncated.Data();
    contents.pending.push_back({static_cast<std::size_t>(size), {}, true});
    Apply(contents.pending.back(), contents.current);
    return SQLITE_OK;
}

int MemoryDisk::Sync(sqlite3_file* file, int) {
    File& synced = File::Of(file);
    if (!synced.disk->Powered()) return SQLITE_IOERR_FSYNC;
    Contents& contents = synced.Data();
    contents.synced = contents.current;
    // These changes are now in the synced bytes; left here, RestorePower could replay old writes
    // over newer ones.
    contents.pending.clear();
    return SQLITE_OK;
}

int MemoryDisk::FileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(File::Of(file).Data().current.size());
    return SQLITE_OK;
}

int MemoryDisk::Lock(sqlite3_file*, int) { return SQLITE_OK; }

int MemoryDisk::CheckReservedLock(sqlite3_file*, int* result) {
    *result = 0;
    return SQLITE_OK;
}

int MemoryDisk::FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }

int MemoryDisk::SectorSize(sqlite3_file*) { return 512; }

// Promises nothing about atomic or ordered writes, so SQLite has to rely on its own syncs.
int MemoryDisk::DeviceCharacteristics(sqlite3_file*) { return 0; }

int MemoryDisk::ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    File& mapped = File::Of(file);
    auto& regions = mapped.disk->_sharedMemory[*mapped.name];
    if (static_cast<std::size_t>(region) >= regions.size()) {
        // A null region with SQLITE_OK tells SQLite that the region doesn't exist yet and wasn't
        // to be created.
        if (extend == 0) {
            *out = nullptr;
            return SQLITE_OK;
        }
        // Creates any lower regions missing too: asking for region 2 of none makes 0, 1 and 2.
        // Each is its own block, so pointers already handed out stay valid when the vector grows.
        while (regions.size() <= static_cast<std::size_t>(region)) {
            regions.push_back(std::make_unique<char[]>(static_cast<std::size_t>(size)));
            std::memset(regions.back().get(), 0, static_cast<std::size_t>(size));
        }
    }
    *out = regions[static_cast<std::size_t>(region)].get();
    return SQLITE_OK;
}

int MemoryDisk::ShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }

void MemoryDisk::ShmBarrier(sqlite3_file*) {}

int MemoryDisk::ShmUnmap(sqlite3_file* file, int deleteIt) {
    File& mapped = File::Of(file);
    if (deleteIt != 0) mapped.disk->_sharedMemory.erase(*mapped.name);
    return SQLITE_OK;
}

const sqlite3_io_methods& MemoryDisk::Methods() {
    // Version 2 brings in the shared-memory methods that WAL mode uses. Lock also serves as
    // xUnlock, since both take the same arguments and neither keeps any state.
    static const sqlite3_io_methods methods{
        .iVersion = 2,
        .xClose = Close,
        .xRead = Read,
        .xWrite = Write,
        .xTruncate = Truncate,
        .xSync = Sync,
        .xFileSize = FileSize,
        .xLock = Lock,
        .xUnlock = Lock,
        .xCheckReservedLock = CheckReservedLock,
        .xFileControl = FileControl,
        .xSectorSize = SectorSize,
        .xDeviceCharacteristics = DeviceCharacteristics,
        .xShmMap = ShmMap,
        .xShmLock = ShmLock,
        .xShmBarrier = ShmBarrier,
        .xShmUnmap = ShmUnmap,
        .xFetch = nullptr,
        .xUnfetch = nullptr,
    };
    return methods;
}

}  // namespace Engine::Testing
