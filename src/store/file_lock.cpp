/*
 * Polls for an exclusive flock on a lock file. Acquire opens the file, retries until the deadline,
 * and stores the descriptor only once locked, so a non-negative descriptor_ means a held lock.
 * Release unlocks, closes and resets it.
 */
#include "store/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kRetryInterval{20};

int OpenLockFile(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // a lock file made by another user may be readable only; flock works on it all the same
    if (descriptor < 0 && errno == EACCES)
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    return descriptor;
}

// On false, errno is flock's own error and never EINTR; Acquire reads it to tell a busy lock from
// a failed one.
bool TryLock(int descriptor) {
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

FileLock::Result FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds wait) {
    // An flock belongs to the open file, so a lock still held here would block the new descriptor
    // on the same path.
    Release();
    int descriptor = OpenLockFile(lockPath);
    if (descriptor < 0)
        return Result::kUnavailable;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!TryLock(descriptor)) {
        const bool held = errno == EWOULDBLOCK;
        // Checked after a try, so a wait of 0 still makes one attempt.
        if (!held || std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor);
            return held ? Result::kBusy : Result::kUnavailable;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    descriptor_ = descriptor;
    return Result::kLocked;
}

void FileLock::Release() {
    if (descriptor_ < 0)
        return;
    ::flock(descriptor_, LOCK_UN);
    ::close(descriptor_);
    descriptor_ = -1;
}

std::string LockPathFor(const std::string& path) {
    return path + ".lock";
}
