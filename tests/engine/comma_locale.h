#pragma once

// Switches the process to a locale whose decimal separator is a comma, for tests that prove
// number text does not depend on the locale. Uses an installed German or French locale, or
// compiles de_DE.UTF-8 into a temporary folder with localedef. Available() is false when
// neither works; tests then skip.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

class ScopedCommaLocale {
public:
    ScopedCommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current ? current : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (TrySet(name))
                return;
        }
        const std::string& folder = CompiledLocaleFolder();
        if (folder.empty())
            return;
        setenv("LOCPATH", folder.c_str(), 1);
        setLocPath_ = true;
        TrySet("de_DE.UTF-8");
    }

    ~ScopedCommaLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        if (setLocPath_)
            unsetenv("LOCPATH");
    }

    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    bool Available() const { return active_; }

private:
    bool TrySet(const char* name) {
        if (!std::setlocale(LC_ALL, name))
            return false;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        active_ = std::string(text) == "0,5";
        if (!active_)
            std::setlocale(LC_ALL, saved_.c_str());
        return active_;
    }

    // Built once per test run and removed when the run ends; empty when localedef or the
    // locale sources are missing.
    static const std::string& CompiledLocaleFolder() {
        struct CompiledLocale {
            std::filesystem::path dir;
            std::string folder;
            CompiledLocale() {
                namespace fs = std::filesystem;
                std::error_code error;
                dir = fs::temp_directory_path(error) /
                      ("quantora-locale-" + std::to_string(::getpid()));
                fs::create_directories(dir, error);
                std::string command = "localedef -i de_DE -f UTF-8 '" +
                                      (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
                if (std::system(command.c_str()) == 0 && fs::exists(dir / "de_DE.UTF-8", error))
                    folder = dir.string();
            }
            ~CompiledLocale() {
                std::error_code error;
                std::filesystem::remove_all(dir, error);
            }
        };
        static const CompiledLocale compiled;
        return compiled.folder;
    }

    std::string saved_;
    bool active_ = false;
    bool setLocPath_ = false;
};
