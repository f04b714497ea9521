/*
 * Checks where the program looks for its data and keeps the user's files, and how it prepares
 * those folders. ChooseUserFolders picks portable or installed mode from the program's folder and
 * an environment lookup, and PrepareUserFolders then makes what is needed and returns a problem
 * text, empty on success. The tests pass invented environments and build their folder trees below
 * a temporary folder. The last one also overrides the executable folder for the whole process and
 * has to undo that.
 */
#include "store/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "store_test_files.h"

namespace {

namespace fs = std::filesystem;

// The lambda holds its own copy of the map, so it can outlive the argument. A name that is not in
// the map gives nullopt, whereas one set to "" gives an empty string; the fallback cases below
// need both.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

unsigned ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    // Drops the file type bits and keeps the permissions along with setuid, setgid and sticky, so
    // the result can be compared with a plain octal mode.
    return info.st_mode & 07777;
}

// Permission bits do not hold back the superuser.
bool PermissionsApply() {
    return geteuid() != 0;
}

class UserFoldersTest : public ::testing::Test {
protected:
    // A program installed as <root>/usr/bin/quantora.
    std::string InstalledBin() {
        // Makes no Setting folder beside the program, so a test that wants one has to add it.
        const fs::path bin = folder_.Path() / "usr" / "bin";
        fs::create_directories(bin);
        return bin.string();
    }

    TempFolder folder_;
};

TEST_F(UserFoldersTest, AWritableSettingFolderBesideTheProgramMeansPortable) {
    fs::create_directory(folder_.Path() / "Setting");
    const std::string exe = folder_.Path().string();
    // HOME and XDG_CONFIG_HOME are both set, yet the Setting folder beside the program decides.
    const UserFolders folders =
        ChooseUserFolders({exe, Environment({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/c"}})});
    EXPECT_EQ(folders.mode, FolderMode::kPortable);
    EXPECT_EQ(folders.SettingsPath(), exe + "/Setting/Quantora.set");
    EXPECT_EQ(folders.UserStorePath(), exe + "/Setting/user.file");
    EXPECT_EQ(folders.SampleStorePath(), exe + "/Setting/sample.file");
    EXPECT_EQ(folders.DataPath("Quantora.chm"), exe + "/Quantora.chm");
    // nothing is made in portable mode
    EXPECT_EQ(PrepareUserFolders(folders), "");
}

TEST_F(UserFoldersTest, InstalledReadsTheSharedFolderAndKeepsUserFilesInTheXdgFolders) {
    const std::string bin = InstalledBin();
    const std::string root = folder_.Path().string();
    const UserFolders folders = ChooseUserFolders(
        {bin, Environment(
                  {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}})});
    EXPECT_EQ(folders.mode, FolderMode::kInstalled);
    // The shared folder is found from the program's folder: the last part, bin, gives way to
    // share/quantora.
    EXPECT_EQ(folders.DataPath("Quantora.chm"), root + "/usr/share/quantora/Quantora.chm");
    EXPECT_EQ(folders.SampleStorePath(), root + "/usr/share/quantora/Setting/sample.file");
    EXPECT_EQ(folders.SettingsPath(), "/cfg/quantora/Quantora.set");
    EXPECT_EQ(folders.UserStorePath(), "/data/quantora/user.file");
}

TEST_F(UserFoldersTest, InstalledFallsBackToTheHomeFolder) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::string config;
        std::string store;
    };
    // An empty or relative XDG value counts as unset, and a trailing slash on HOME is not doubled.
    // Without an absolute HOME there is nothing to fall back to, and both folders stay empty.
    const Case cases[] = {
        {"unset",
         {{"HOME", "/home/u"}},
         "/home/u/.config/quantora",
         "/home/u/.local/share/quantora"},
        {"empty",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
         "/home/u/.config/quantora",
         "/home/u/.local/share/quantora"},
        {"relative paths are ignored",
         {{"HOME", "/home/u/"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./data"}},
         "/home/u/.config/quantora",
         "/home/u/.local/share/quantora"},
        {"no home", {}, "", ""},
        {"relative home", {{"HOME", "home"}}, "", ""},
    };
    const std::string bin = InstalledBin();
    for (const Case& c : cases) {
        const UserFolders folders = ChooseUserFolders({bin, Environment(c.environment)});
        EXPECT_EQ(folders.configDir, c.config) << c.what;
        EXPECT_EQ(folders.storeDir, c.store) << c.what;
    }
    // With no config folder the path is empty as a whole, not "/Quantora.set", which would point
    // into the root folder.
    EXPECT_EQ(ChooseUserFolders({bin, Environment({})}).SettingsPath(), "");
}

TEST_F(UserFoldersTest, ASettingEntryThatIsNoWritableFolderMeansInstalled) {
    const std::string bin = InstalledBin();
    WriteBytes(bin + "/Setting", "not a folder");
    EXPECT_EQ(ChooseUserFolders({bin, Environment({})}).mode, FolderMode::kInstalled);
    // An empty program folder gives installed mode as well, but no data path can be built from it.
    EXPECT_EQ(ChooseUserFolders({"", Environment({})}).mode, FolderMode::kInstalled);
    EXPECT_EQ(ChooseUserFolders({"", Environment({})}).DataPath("Quantora.chm"), "");

    // The skip leaves the test here, so the checks above still run for the superuser.
    if (!PermissionsApply())
        GTEST_SKIP() << "the superuser writes everywhere";
    fs::remove(bin + "/Setting");
    fs::create_directory(bin + "/Setting");
    // The owner may read and enter the folder but not write to it, so its existence alone does not
    // make the program portable.
    chmod((bin + "/Setting").c_str(), 0500);
    EXPECT_EQ(ChooseUserFolders({bin, Environment({})}).mode, FolderMode::kInstalled);
    chmod((bin + "/Setting").c_str(), 0700);
}

TEST_F(UserFoldersTest, NewFoldersArePrivateAndExistingOnesKeepTheirMode) {
    const std::string home = folder_.File("home");
    fs::create_directory(home);
    // Set explicitly, because the mode that create_directory gives depends on the umask.
    chmod(home.c_str(), 0755);
    const UserFolders folders = ChooseUserFolders({InstalledBin(), Environment({{"HOME", home}})});
    EXPECT_EQ(PrepareUserFolders(folders), "");
    // The parents are listed too: each level that had to be made is private, not just the last
    // one.
    for (const char* made :
         {"/.config", "/.config/quantora", "/.local", "/.local/share", "/.local/share/quantora"}) {
        EXPECT_EQ(ModeOf(home + made), 0700u) << made;
    }
    EXPECT_EQ(ModeOf(home), 0755u);
    // a second start finds them and changes nothing
    chmod((home + "/.config/quantora").c_str(), 0750);
    // 0750 differs from the 0700 of a new folder, so a call that set the mode again would be
    // noticed.
    EXPECT_EQ(PrepareUserFolders(folders), "");
    EXPECT_EQ(ModeOf(home + "/.config/quantora"), 0750u);
}

TEST_F(UserFoldersTest, AFolderThatCannotBeUsedIsReportedWithItsReason) {
    std::string problem;
    WriteBytes(folder_.File("file"), "x");
    EXPECT_FALSE(EnsureUserFolder(folder_.File("file") + "/quantora", problem));
    // The message names the part of the path that is in the way, not the folder that was asked
    // for.
    EXPECT_EQ(problem, folder_.File("file") + ": not a folder");

    EXPECT_FALSE(EnsureUserFolder("", problem));
    // The exact comparison also shows that the earlier problem text was replaced and not extended.
    EXPECT_EQ(problem, "no home folder is known (HOME is not set)");
    // both folders fail for the same reason: said once
    UserFolders homeless = ChooseUserFolders({InstalledBin(), Environment({})});
    EXPECT_EQ(PrepareUserFolders(homeless), "no home folder is known (HOME is not set)");

    if (!PermissionsApply())
        GTEST_SKIP() << "the superuser writes everywhere";
    const std::string locked = folder_.File("locked");
    fs::create_directory(locked);
    chmod(locked.c_str(), 0500);
    // Here the folder cannot be made because its parent is locked. Below, the locked folder itself
    // exists, and that fails too: it must be writable, not just present.
    EXPECT_FALSE(EnsureUserFolder(locked + "/quantora", problem));
    EXPECT_EQ(problem, locked + "/quantora: Permission denied");
    EXPECT_FALSE(EnsureUserFolder(locked, problem));
    EXPECT_EQ(problem, locked + ": Permission denied");
    chmod(locked.c_str(), 0700);
}

TEST_F(UserFoldersTest, TheExecutableFolderIsTheFolderOfThisProgram) {
    const std::string dir = ExecutableDir();
    EXPECT_EQ(fs::path(dir), fs::canonical("/proc/self/exe").parent_path());
    OverrideExecutableDir("/opt/q/bin");
    EXPECT_EQ(ExecutableDir(), "/opt/q/bin");
    // No Setting folder lies beside this invented path, so the installed layout applies and bin
    // gives way to share/quantora.
    EXPECT_EQ(CurrentUserFolders().DataPath("x"), "/opt/q/share/quantora/x");
    // nullopt removes the override. Left in place, it would change ExecutableDir for whatever runs
    // later in this process.
    OverrideExecutableDir(std::nullopt);
    EXPECT_EQ(ExecutableDir(), dir);
}

} // namespace
