/*
 * Reads, writes and replaces files through POSIX descriptors. CFileHandle changes an open file in
 * place, while ReplaceFileContents writes a temporary file beside the target, syncs it and renames
 * it into place, so that another reader finds either the old contents or the new. Both send their
 * bytes through WriteInBlocks, which takes a short write as a failure. The replacement also asks a
 * settable fault plan before its main steps, so that a chosen step can be made to fail or to end
 * as a crash would.
 */
#include "store/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

// Repeats a write that a signal interrupted before any byte went out. A short count is returned as
// it is, for WriteInBlocks to judge.
int64_t WriteRetrying(int descriptor, const char* bytes, int32_t count) {
    for (;;) {
        ssize_t written = ::write(descriptor, bytes, static_cast<size_t>(count));
        if (written >= 0 || errno != EINTR)
            return written;
    }
}

// Opening without blocking keeps a FIFO in the file's place from hanging the caller; a directory
// is never a file to read or write.
int OpenDescriptor(const std::string& path, int flags) {
    int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0)
        return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    // Blocking mode comes back once the file is open, because the read and write loops here retry
    // only on EINTR and would take EAGAIN as a failure.
    int statusFlags = ::fcntl(descriptor, F_GETFL);
    if (statusFlags >= 0)
        ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK);
    return descriptor;
}

// The device is full, the file would pass its size limit, or the quota is used up. Reserve reports
// only these as a failed reservation and lets other errors pass.
bool IsMissingSpace(int error) {
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

FileFaultPlan& FaultPlan() {
    static FileFaultPlan plan;
    return plan;
}

FileStepAction ActionFor(FileStep step) {
    const FileFaultPlan& plan = FaultPlan();
    return plan ? plan(step) : FileStepAction::kProceed;
}

enum class Target { kMissing, kFile, kUnusable };

// The file a path names: the target of a symbolic link, so that replacing it keeps the link.
Target ResolveTarget(const std::string& path, std::string& target, struct stat& status) {
    target = path;
    struct stat link {};
    // Only a path that does not exist at all counts as missing. A symbolic link whose target is
    // gone is found by lstat but fails in realpath, so it is unusable and no file is created in
    // its place.
    if (::lstat(path.c_str(), &link) != 0)
        return errno == ENOENT ? Target::kMissing : Target::kUnusable;
    if (S_ISLNK(link.st_mode)) {
        // With a null buffer realpath allocates the result, which has to be released with free.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return Target::kUnusable;
        target = resolved;
        std::free(resolved);
    }
    if (::stat(target.c_str(), &status) != 0)
        return Target::kUnusable;
    return S_ISREG(status.st_mode) ? Target::kFile : Target::kUnusable;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a folder name.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside target with a name no other writer uses; -1 on failure.
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".new-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter.fetch_add(1));
        // O_EXCL refuses a name that is taken, such as one left by an earlier process with the
        // same id. Only that error moves on to the next number; any other ends the attempts.
        int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the flag is not supported, so the link below is tried. Any other
    // error, such as a name already taken, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // file systems without the flag: a hard link fails just as well when the name is taken
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// Flushes the folder's entries, so the rename itself survives a crash. The file already holds
// the new contents, so a failure here is not reported as a failed write.
void SyncFolder(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Writes bytes in blocks, each block a step of the fault plan; action tells how a failed write
// ended.
bool WriteTemporary(int descriptor, std::string_view bytes, FileStepAction& action) {
    return WriteInBlocks(bytes.data(), static_cast<int64_t>(bytes.size()),
                         CFileHandle::kWriteBlockSize,
                         [descriptor, &action](const char* block, int32_t count) {
                             action = ActionFor(FileStep::kWrite);
                             // -1 never equals the block's size, so WriteInBlocks stops here, and
                             // `action` still tells the caller whether this was a crash.
                             if (action != FileStepAction::kProceed)
                                 return int64_t{-1};
                             return WriteRetrying(descriptor, block, count);
                         });
}

} // namespace

bool WriteInBlocks(const char* bytes, int64_t count, int32_t blockSize,
                   const BlockWriter& writeBlock) {
    if (count <= 0)
        return true;
    if (blockSize < 1)
        return false;
    // 10 bytes with a block size of 4 go out as 4, 4 and 2. A block that is not written in full
    // ends the loop, and the blocks before it stay written.
    for (int64_t done = 0; done < count;) {
        int32_t block = static_cast<int32_t>(std::min<int64_t>(blockSize, count - done));
        if (writeBlock(bytes + done, block) != block)
            return false;
        done += block;
    }
    return true;
}

void SetFileFaultPlan(FileFaultPlan plan) {
    FaultPlan() = std::move(plan);
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, ReplaceMode mode) {
    std::string target;
    struct stat old {};
    const Target found = ResolveTarget(path, target, old);
    if (found == Target::kUnusable)
        return false;
    // A missing file is refused only under mustExist, an existing one only when replaceExisting is
    // off.
    if (found == Target::kMissing ? mode.mustExist : !mode.replaceExisting)
        return false;

    // A crash at any step leaves the temporary file behind and the old file whole.
    FileStepAction action = FileStepAction::kProceed;
    // Records the plan's answer as well as testing it, because the cleanup at the end treats a
    // crash differently from a failure.
    auto proceed = [&action](FileStep step) {
        action = ActionFor(step);
        return action == FileStepAction::kProceed;
    };
    if (!proceed(FileStep::kCreateTemporary))
        return false;
    std::string temporary;
    int descriptor = CreateTemporaryBeside(target, temporary);
    if (descriptor < 0)
        return false;
    // An existing file's permission bits go onto the temporary one before any content does; a new
    // file keeps the mode it was created with.
    bool done = found == Target::kMissing ||
                (proceed(FileStep::kKeepMode) && ::fchmod(descriptor, old.st_mode & 07777) == 0);
    done = done && WriteTemporary(descriptor, bytes, action);
    // Synced before the rename, since otherwise a power loss could leave the target's name on
    // contents that never reached the disk.
    done = done && proceed(FileStep::kSync) && ::fsync(descriptor) == 0;
    // The call stands left of && so that the descriptor is closed even after an earlier step
    // failed; a failing close also stops the rename.
    done = ::close(descriptor) == 0 && done;
    // RenameWithoutReplacing covers the case where another process creates the target after
    // ResolveTarget found it missing.
    done = done && proceed(FileStep::kRename) &&
           (mode.replaceExisting ? ::rename(temporary.c_str(), target.c_str()) == 0
                                 : RenameWithoutReplacing(temporary, target));
    if (!done) {
        // A planned crash leaves the temporary file where a real one would; other failures remove
        // it.
        if (action != FileStepAction::kCrash)
            ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

CFileHandle::~CFileHandle() {
    Close();
}

bool CFileHandle::Open(const std::string& path, bool readWrite) {
    // The file held so far is let go first, so a failed open leaves the handle closed rather than
    // on the old file.
    Close();
    descriptor_ = OpenDescriptor(path, readWrite ? O_RDWR : O_RDONLY);
    if (descriptor_ < 0)
        return false;
    path_.Assign(path);
    return true;
}

bool CFileHandle::Create(const std::string& path, bool overwrite) {
    Close();
    // With `overwrite` an existing file is emptied by the open itself; without it, O_EXCL makes an
    // existing file a failure.
    descriptor_ = OpenDescriptor(path, O_RDWR | O_CREAT | (overwrite ? O_TRUNC : O_EXCL));
    if (descriptor_ < 0)
        return false;
    path_.Assign(path);
    return true;
}

void CFileHandle::Close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    path_.Assign("", 0);
}

// 0 also stands for a closed handle or a failed query, so it does not prove that the file is
// empty.
int64_t CFileHandle::GetSize() const {
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0)
        return 0;
    return static_cast<int64_t>(status.st_size);
}

bool CFileHandle::Seek(int64_t offset, Origin origin) {
    if (descriptor_ < 0)
        return false;
    int whence = origin == Origin::kBegin     ? SEEK_SET
                 : origin == Origin::kCurrent ? SEEK_CUR
                                              : SEEK_END;
    return ::lseek(descriptor_, static_cast<off_t>(offset), whence) >= 0;
}

int64_t CFileHandle::Position() const {
    if (descriptor_ < 0)
        return -1;
    return static_cast<int64_t>(::lseek(descriptor_, 0, SEEK_CUR));
}

// Loops until `count` bytes are in or the file ends. Reaching the end early is still a success, so
// the caller has to compare *bytesRead with `count`; after an error *bytesRead stays 0 even if
// some bytes were copied.
bool CFileHandle::Read(void* buffer, size_t count, size_t* bytesRead) {
    size_t done = 0;
    if (bytesRead)
        *bytesRead = 0;
    if (descriptor_ < 0)
        return false;
    char* target = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t got = ::read(descriptor_, target + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    if (bytesRead)
        *bytesRead = done;
    return true;
}

bool CFileHandle::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return true;
    if (descriptor_ < 0)
        return false;
    int descriptor = descriptor_;
    return WriteInBlocks(static_cast<const char*>(buffer), count, kWriteBlockSize,
                         [descriptor](const char* bytes, int32_t block) {
                             return WriteRetrying(descriptor, bytes, block);
                         });
}

// Makes the current position the file's length: bytes beyond it are dropped, and a position past
// the end extends the file with zeros.
bool CFileHandle::SetEnd() {
    int64_t position = Position();
    if (position < 0)
        return false;
    return ::ftruncate(descriptor_, static_cast<off_t>(position)) == 0;
}

bool CFileHandle::Reserve(int64_t size) {
    if (descriptor_ < 0)
        return false;
    int64_t current = GetSize();
    if (size <= current)
        return true;
    // Growing from 100 to 250 bytes asks for 150 at offset 100. A success lengthens the file as
    // well, and the error comes back as the result, not in errno.
    int error = ::posix_fallocate(descriptor_, static_cast<off_t>(current),
                                  static_cast<off_t>(size - current));
    if (error == 0)
        return true;
    // A reservation that failed halfway may have lengthened the file, so it is cut back to its
    // former size.
    if (GetSize() != current) {
        if (::ftruncate(descriptor_, static_cast<off_t>(current)) != 0)
            return false;
    }
    // Where the file system cannot reserve, the write itself finds out.
    return !IsMissingSpace(error);
}

bool ReadWholeFile(CFileHandle& file, std::string& contents, int64_t maxBytes) {
    contents.clear();
    if (!file.IsOpen())
        return false;
    // The size is taken once: bytes added later are not read, and if the file shrinks meanwhile,
    // the last resize drops the unfilled tail.
    int64_t size = file.GetSize();
    if (size > maxBytes || !file.Seek(0, CFileHandle::Origin::kBegin))
        return false;
    contents.resize(static_cast<size_t>(size));
    size_t got = 0;
    if (!file.Read(contents.data(), contents.size(), &got)) {
        contents.clear();
        return false;
    }
    contents.resize(got);
    return true;
}

// "a" and "a/" both give "a/b" for "b", and an empty folder leaves the relative path as it is.
std::string PathBelow(std::string_view folder, std::string_view relativePath) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    path.append(relativePath);
    return path;
}
