#pragma once
// A disk in memory for SQLite, with a write cache that a power cut empties, and a way to fill it.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Engine::Testing {

/// While it lives, every SQLite connection opened without a VFS of its own (the Store's) keeps its
/// files here. Each file holds what was last synced and the writes since: a power cut keeps the
/// synced bytes and none of the later writes, or any of them in any order, as a disk with a
/// write cache may; and it forgets the shared-memory index of the WAL, as a reboot does. One
/// connection at a time: locks always succeed.
class MemoryDisk {
public:
    MemoryDisk();
    ~MemoryDisk();
    MemoryDisk(const MemoryDisk&) = delete;
    MemoryDisk& operator=(const MemoryDisk&) = delete;

    /// Writes, truncations and syncs done so far.
    long Operations() const { return _operations; }
    /// From the operation after the next `operations` on, every write, truncation and sync fails
    /// with an I/O error, as if the power had gone at that moment.
    void CutPowerAfter(long operations) { _cutAt = _operations + operations; }
    /// The power comes back: each file holds what was synced before the cut and, with `survivors`,
    /// each write after it that the generator picks (of two, one); else nothing later.
    void RestorePower(std::mt19937* survivors = nullptr);
    /// While full, every write fails with SQLITE_FULL and changes nothing.
    void SetFull(bool full) { _full = full; }
    /// Forgets every file.
    void Erase();

private:
    // A write (or, without bytes, a truncation to `offset`) not synced yet.
    struct Pending {
        std::size_t offset;
        std::vector<char> bytes;
        bool truncation;
    };
    struct Contents {
        std::vector<char> synced;
        std::vector<char> current;
        std::vector<Pending> pending;
    };
    static void Apply(const Pending& change, std::vector<char>& bytes);
    struct File;

    // Counts an operation that changes the disk; false once the power is cut.
    bool Powered();

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
    static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);
    static int Randomness(sqlite3_vfs* vfs, int size, char* out);
    static int Sleep(sqlite3_vfs* vfs, int microseconds);
    static int CurrentTime(sqlite3_vfs* vfs, double* now);
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now);
    static int GetLastError(sqlite3_vfs* vfs, int size, char* out);

    static const sqlite3_io_methods& Methods();
    static int Close(sqlite3_file* file);
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset);
    static int Truncate(sqlite3_file* file, sqlite3_int64 size);
    static int Sync(sqlite3_file* file, int flags);
    static int FileSize(sqlite3_file* file, sqlite3_int64* size);
    static int Lock(sqlite3_file* file, int level);
    static int CheckReservedLock(sqlite3_file* file, int* result);
    static int FileControl(sqlite3_file* file, int op, void* argument);
    static int SectorSize(sqlite3_file* file);
    static int DeviceCharacteristics(sqlite3_file* file);
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out);
    static int ShmLock(sqlite3_file* file, int offset, int count, int flags);
    static void ShmBarrier(sqlite3_file* file);
    static int ShmUnmap(sqlite3_file* file, int deleteIt);

    sqlite3_vfs _vfs{};
    sqlite3_vfs* _system = nullptr;  // the platform's VFS, for time and randomness
    std::map<std::string, Contents> _files;
    std::map<std::string, std::vector<std::unique_ptr<char[]>>> _sharedMemory;
    long _operations = 0;
    long _cutAt = -1;
    bool _full = false;
    int _nextTemporary = 0;
};

}  // namespace Engine::Testing
