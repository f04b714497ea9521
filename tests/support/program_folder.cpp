#include "support/program_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include "store/user_folders.h"

namespace {

// A home folder of the tests' own, so that a test that reaches installed mode writes nothing in
// the real one.
std::optional<std::string> TestEnvironment(const char* name) {
    static QTemporaryDir home;
    if (std::string(name) == "HOME")
        return home.path().toStdString();
    return std::nullopt;
}

const bool kStartBesideTheProgram = [] {
    UseTheTestEnvironment();
    UseTheProgramFolder();
    return true;
}();

} // namespace

std::string TheProgramFolder() {
    return QUANTORA_PROGRAM_DIR;
}

void UseTheProgramFolder() {
    OverrideExecutableDir(TheProgramFolder());
}

void UseTheTestEnvironment() {
    OverrideEnvironment(EnvironmentLookup(TestEnvironment));
}
