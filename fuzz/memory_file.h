#pragma once

// A file in a folder of the memory file system (/dev/shm where there is one), reachable by a path,
// so that the file classes open, read, replace and rename it as they would a file on disk without
// disk traffic between fuzz inputs. The folder is made once per process and reused.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

class MemoryFile {
public:
    explicit MemoryFile(std::string_view contents) : path_(Folder() + "/file") { Write(contents); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { ::unlink(path_.c_str()); }

    const std::string& Path() const { return path_; }

    void Write(std::string_view contents) {
        int descriptor = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0)
            std::abort();
        bool written = ::write(descriptor, contents.data(), contents.size()) ==
                       static_cast<ssize_t>(contents.size());
        if (::close(descriptor) != 0 || !written)
            std::abort();
    }

    std::string Read() const {
        int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            std::abort();
        std::string contents;
        char block[4096];
        for (;;) {
            ssize_t count = ::read(descriptor, block, sizeof block);
            if (count < 0)
                std::abort();
            if (count == 0)
                break;
            contents.append(block, static_cast<size_t>(count));
        }
        ::close(descriptor);
        return contents;
    }

private:
    // Never destroyed, so that the removal at exit can still name it.
    static const std::string& Folder() {
        static const std::string* folder = [] {
            std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
            auto* pattern = new std::string(base + "/quantora-fuzz-XXXXXX");
            if (!::mkdtemp(pattern->data()))
                std::abort();
            std::atexit(RemoveFolder);
            return pattern;
        }();
        return *folder;
    }

    // The lock file the store leaves beside its file, then the folder.
    static void RemoveFolder() {
        ::unlink((Folder() + "/file.lock").c_str());
        ::rmdir(Folder().c_str());
    }

    std::string path_;
};
