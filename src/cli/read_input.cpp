#include "cli/read_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A short read means end of file or an error: reading on after it would wait for a second end
// of file at a terminal.
bool ReadStream(std::FILE* stream, std::string& text) {
    char chunk[65536];
    size_t count = 0;
    do {
        count = std::fread(chunk, 1, sizeof chunk, stream);
        text.append(chunk, count);
    } while (count == sizeof chunk);
    return std::ferror(stream) == 0;
}

std::string Reason() {
    return std::strerror(errno);
}

} // namespace

bool ReadWholeInput(const std::string& path, std::string& text, std::string& failure) {
    text.clear();
    if (path.empty() || path == "-") {
        if (!ReadStream(stdin, text)) {
            failure = "cannot read standard input: " + Reason();
            return false;
        }
        return true;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        failure = "cannot open '" + path + "': " + Reason();
        return false;
    }
    bool read = ReadStream(file, text);
    std::string reason = read ? std::string() : Reason();
    std::fclose(file);
    if (!read) {
        failure = "cannot read '" + path + "': " + reason;
        return false;
    }
    return true;
}
