#include "store/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>

namespace {

int64_t WriteRetrying(int descriptor, const char* bytes, int32_t count) {
    for (;;) {
        ssize_t written = ::write(descriptor, bytes, static_cast<size_t>(count));
        if (written >= 0 || errno != EINTR) return written;
    }
}

// Opening without blocking keeps a FIFO in the file's place from hanging the caller; a directory
// is never a file to read or write.
int OpenDescriptor(const std::string& path, int flags) {
    int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    int statusFlags = ::fcntl(descriptor, F_GETFL);
    if (statusFlags >= 0) ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK);
    return descriptor;
}

bool IsMissingSpace(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

}  // namespace

bool WriteInBlocks(const char* bytes, int64_t count, int32_t blockSize,
                   const BlockWriter& writeBlock) {
    if (count <= 0) return true;
    if (blockSize < 1) return false;
    for (int64_t done = 0; done < count;) {
        int32_t block = static_cast<int32_t>(std::min<int64_t>(blockSize, count - done));
        if (writeBlock(bytes + done, block) != block) return false;
        done += block;
    }
    return true;
}

CFileHandle::~CFileHandle() { Close(); }

bool CFileHandle::Open(const std::string& path, bool readWrite) {
    Close();
    descriptor_ = OpenDescriptor(path, readWrite ? O_RDWR : O_RDONLY);
    if (descriptor_ < 0) return false;
    path_.Assign(path);
    return true;
}

bool CFileHandle::Create(const std::string& path, bool overwrite) {
    Close();
    descriptor_ = OpenDescriptor(path, O_RDWR | O_CREAT | (overwrite ? O_TRUNC : O_EXCL));
    if (descriptor_ < 0) return false;
    path_.Assign(path);
    return true;
}

void CFileHandle::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    path_.Assign("", 0);
}

int64_t CFileHandle::GetSize() const {
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) return 0;
    return static_cast<int64_t>(status.st_size);
}

bool CFileHandle::Seek(int64_t offset, Origin origin) {
    if (descriptor_ < 0) return false;
    int whence = origin == Origin::kBegin ? SEEK_SET : origin == Origin::kCurrent ? SEEK_CUR
                                                                                  : SEEK_END;
    return ::lseek(descriptor_, static_cast<off_t>(offset), whence) >= 0;
}

int64_t CFileHandle::Position() const {
    if (descriptor_ < 0) return -1;
    return static_cast<int64_t>(::lseek(descriptor_, 0, SEEK_CUR));
}

bool CFileHandle::Read(void* buffer, size_t count, size_t* bytesRead) {
    size_t done = 0;
    if (bytesRead) *bytesRead = 0;
    if (descriptor_ < 0) return false;
    char* target = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t got = ::read(descriptor_, target + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    if (bytesRead) *bytesRead = done;
    return true;
}

bool CFileHandle::Write(const void* buffer, int64_t count) {
    if (count <= 0) return true;
    if (descriptor_ < 0) return false;
    int descriptor = descriptor_;
    return WriteInBlocks(static_cast<const char*>(buffer), count, kWriteBlockSize,
                         [descriptor](const char* bytes, int32_t block) {
                             return WriteRetrying(descriptor, bytes, block);
                         });
}

bool CFileHandle::SetEnd() {
    int64_t position = Position();
    if (position < 0) return false;
    return ::ftruncate(descriptor_, static_cast<off_t>(position)) == 0;
}

bool CFileHandle::Reserve(int64_t size) {
    if (descriptor_ < 0) return false;
    int64_t current = GetSize();
    if (size <= current) return true;
    int error = ::posix_fallocate(descriptor_, static_cast<off_t>(current),
                                  static_cast<off_t>(size - current));
    if (error == 0) return true;
    if (GetSize() != current) {
        if (::ftruncate(descriptor_, static_cast<off_t>(current)) != 0) return false;
    }
    // Where the file system cannot reserve, the write itself finds out.
    return !IsMissingSpace(error);
}

bool ReadWholeFile(CFileHandle& file, std::string& contents, int64_t maxBytes) {
    contents.clear();
    if (!file.IsOpen()) return false;
    int64_t size = file.GetSize();
    if (size > maxBytes || !file.Seek(0, CFileHandle::Origin::kBegin)) return false;
    contents.resize(static_cast<size_t>(size));
    size_t got = 0;
    if (!file.Read(contents.data(), contents.size(), &got)) {
        contents.clear();
        return false;
    }
    contents.resize(got);
    return true;
}

std::string PathBelow(std::string_view folder, std::string_view relativePath) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(relativePath);
    return path;
}
