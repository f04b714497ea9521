#pragma once

#include <chrono>
#include <string>

// An advisory lock (flock) held on a lock file beside a file, for one load-change-write of that
// file. The lock file is never renamed or removed, so the lock outlives the rename that replaces
// the file it guards. Released when the object is destroyed.
class FileLock {
public:
    enum class Result {
        kLocked,     // held until Release or destruction
        kBusy,       // another holder kept it for the whole wait
        kUnavailable // no lock can be had here: the lock file can neither be opened nor made (a
                     // read-only folder), or the file system keeps no locks
    };
    static constexpr std::chrono::milliseconds kDefaultWait{2000};

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }

    // Takes the exclusive lock on lockPath, waiting up to wait for another holder to let go.
    Result Acquire(const std::string& lockPath, std::chrono::milliseconds wait = kDefaultWait);
    void Release();
    bool IsHeld() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

// The lock file that guards the file at path: "<path>.lock".
std::string LockPathFor(const std::string& path);
