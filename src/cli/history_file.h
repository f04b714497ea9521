#pragma once

#include <cstddef>
#include <deque>
#include <string>

// The lines typed in calculator sessions, kept in a file of one line each: the newest last, at
// most kMaxLines of them. The file is created readable and writable by its owner only.
class CHistoryFile {
public:
    static constexpr size_t kMaxLines = 1000;

    explicit CHistoryFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    const std::deque<std::string>& Lines() const { return lines_; }

    // Reads the file; a missing file is an empty history. False with failure set otherwise.
    bool Load(std::string& failure);
    // Adds a line (blank lines and a repeat of the newest line are not kept) and writes the file,
    // with its folder when missing. False with failure set when it cannot be written.
    bool Add(const std::string& line, std::string& failure);

private:
    bool Save(std::string& failure) const;

    std::string path_;
    std::deque<std::string> lines_;
};

// $XDG_STATE_HOME/quantora/history, where a state folder that is unset, empty or not absolute
// stands for ~/.local/state. Empty when there is no home folder either.
std::string DefaultHistoryPath();
