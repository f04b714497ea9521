#pragma once

// A file that lives in memory only, reachable by a path, so that the file classes open, read,
// write and cut it as they would a file on disk without any disk traffic between fuzz inputs.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

class MemoryFile {
public:
    explicit MemoryFile(std::string_view contents) {
        descriptor_ = memfd_create("quantora-fuzz", 0);
        if (descriptor_ < 0)
            std::abort();
        path_ = "/proc/self/fd/" + std::to_string(descriptor_);
        Write(contents);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(descriptor_); }

    const std::string& Path() const { return path_; }

    void Write(std::string_view contents) {
        if (ftruncate(descriptor_, 0) != 0 || pwrite(descriptor_, contents.data(), contents.size(),
                                                     0) != static_cast<ssize_t>(contents.size())) {
            std::abort();
        }
    }

    std::string Read() const {
        std::string contents;
        char block[4096];
        for (off_t offset = 0;;) {
            ssize_t count = pread(descriptor_, block, sizeof block, offset);
            if (count < 0)
                std::abort();
            if (count == 0)
                return contents;
            contents.append(block, static_cast<size_t>(count));
            offset += count;
        }
    }

private:
    int descriptor_ = -1;
    std::string path_;
};
