/*
 * Keeps a bounded list of typed lines in memory and mirrors it to a file. Load fills the list from
 * the file; Add appends a line and has Save rewrite the whole file from the list, so Load has to
 * run before the first Add or the earlier history on disk is replaced. DefaultHistoryPath only
 * works out a path from the environment or the user database.
 */
#include "cli/history_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// Creates every missing folder of the path's parent, each for its owner only.
bool MakeParentFolders(const std::string& path, std::string& failure) {
    // The search starts at 1 to pass over a leading "/". For "/a/b/history" the loop makes "/a"
    // and then "/a/b"; what follows the last slash is the file and is left to Save.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            failure = "cannot create the folder '" + folder + "': " + Reason(errno);
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than asked, so each round goes on from the count written so
        // far; an interrupted call is repeated.
        ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

bool CHistoryFile::Load(std::string& failure) {
    lines_.clear();
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return true;
        }
        failure = "cannot read the history file '" + path_ + "': " + Reason(errno);
        return false;
    }
    for (std::string line; std::getline(file, line);) {
        lines_.push_back(line);
        if (lines_.size() > kMaxLines) {
            lines_.pop_front();
        }
    }
    return true;
}

bool CHistoryFile::Add(const std::string& line, std::string& failure) {
    // A line with an LF inside would come back from Load as two entries. Skipped lines count as
    // success and leave the file untouched.
    if (IsBlank(line) || line.find('\n') != std::string::npos ||
        (!lines_.empty() && lines_.back() == line)) {
        return true;
    }
    lines_.push_back(line);
    if (lines_.size() > kMaxLines) {
        lines_.pop_front();
    }
    return Save(failure);
}

bool CHistoryFile::Save(std::string& failure) const {
    if (!MakeParentFolders(path_, failure)) {
        return false;
    }
    std::string text;
    for (const std::string& line : lines_) {
        text += line + "\n";
    }
    int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteAll(fd, text);
    // close can overwrite errno, so the reason of a failed open or write is kept first; an error
    // of close counts only when the writing itself went well.
    int error = errno;
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        failure = "cannot write the history file '" + path_ + "': " + Reason(error);
    }
    return written;
}

std::string DefaultHistoryPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string folder;
    if (state != nullptr && state[0] == '/') {
        folder = state;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) {
            return {};
        }
        folder = home + "/.local/state";
    }
    return folder + "/quantora/history";
}
