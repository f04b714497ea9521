/*
 * Finds the folder of the running executable through the Linux /proc file system and builds paths
 * below it. A folder set by OverrideExecutableDir takes precedence, and failure is reported as an
 * empty string.
 */
#include "platform/exe_dir.h"

#include <unistd.h>

#include <vector>

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> dir;
    return dir;
}

// The target of /proc/self/exe; readlink does not say how long the path is, so grow the buffer
// until the answer fits.
std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long path without an error, so a completely filled buffer may hold only
        // part of it and is tried again at twice the size.
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        if (buffer.size() >= 65536)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string ExecutableDir() {
    if (Override())
        return *Override();
    const std::string path = ExecutablePath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash);
}

std::string BelowExecutable(std::string_view relativePath) {
    const std::string folder = ExecutableDir();
    // An unknown folder must stay empty here; adding "/" would make a path from the root.
    return folder.empty() ? std::string() : folder + "/" + std::string(relativePath);
}

void OverrideExecutableDir(std::optional<std::string> dir) {
    Override() = std::move(dir);
}
