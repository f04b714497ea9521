#pragma once

#include <string>
#include <vector>

// The diagnostic of a series of checks that each run over all sentences before the next one
// starts, found in a single walk over the sentences: each check keeps the first diagnostic it
// writes and is not run again after it. A failure of the first check ends the walk, since no
// diagnostic can come before it. Walking the list once instead of once per check matters for
// long lists, whose sentences do not stay in the caches between walks.
class CFirstDiagnostic {
public:
    explicit CFirstDiagnostic(std::size_t checks) : texts_(checks) {}

    bool Failed(std::size_t check) const { return !texts_[check].empty(); }
    bool FirstCheckFailed() const { return Failed(0); }
    // The error text check `check` writes its diagnostic into.
    std::string& Text(std::size_t check) { return texts_[check]; }

    // Moves the diagnostic of the earliest check that failed into error. False when one failed.
    bool Pass(std::string& error) {
        for (std::string& text : texts_) {
            if (!text.empty()) {
                error = std::move(text);
                return false;
            }
        }
        return true;
    }

private:
    std::vector<std::string> texts_;
};
