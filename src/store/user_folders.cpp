/*
 * Decides which folders a run uses and creates the user's own ones where needed.
 * CurrentFolderInputs gathers the executable's folder and an environment lookup, each replaceable
 * by an override, and ChooseUserFolders turns them into a UserFolders without creating anything.
 * PrepareUserFolders is the step that touches the disk, so in installed mode it has to run before
 * files are written to new folders. An unknown folder is carried as an empty string all the way:
 * Join keeps it empty and EnsureUserFolder reports it.
 */
#include "store/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The static inside the function is built on first use, so an override can be set at any time,
// even during static initialization. The reference lets OverrideExecutableDir assign to the same
// object that ExecutableDir reads.
std::optional<std::string>& ExecutableDirOverride() {
    static std::optional<std::string> dir;
    return dir;
}

std::optional<EnvironmentLookup>& EnvironmentOverride() {
    static std::optional<EnvironmentLookup> environment;
    return environment;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

// The target of /proc/self/exe; readlink does not say how long the path is, so grow the buffer
// until the answer fits.
std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long path without an error and adds no terminating zero. A result that
        // fills the buffer exactly may therefore be cut, and is read again with twice the room:
        // 256, 512 and so on.
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        // The last try is made with 65536 bytes; a path that fills even that counts as unreadable.
        if (buffer.size() >= 65536)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string Join(std::string_view folder, std::string_view name) {
    // Without this an unknown folder would turn into a path below the root, such as "/user.file".
    if (folder.empty())
        return {};
    std::string path(folder);
    if (path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool IsWritableFolder(const std::string& path) {
    struct stat info {};
    // Creating a file in a folder takes both the write and the search permission, hence W_OK with
    // X_OK.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           access(path.c_str(), W_OK | X_OK) == 0;
}

// The folder above path ("/usr/bin" gives "/usr", "/bin" gives "/").
std::string ParentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are to be
// ignored), otherwise the default below the home folder; empty when neither is usable.
std::string BaseFolder(const EnvironmentLookup& environment, const char* variable,
                       std::string_view belowHome) {
    const std::optional<std::string> value = environment(variable);
    if (value && !value->empty() && value->front() == '/')
        return *value;
    const std::optional<std::string> home = environment("HOME");
    if (home && !home->empty() && home->front() == '/')
        return Join(*home, belowHome);
    return {};
}

std::string Reason(int error) {
    return std::strerror(error);
}

} // namespace

std::string UserFolders::DataPath(std::string_view relativePath) const {
    return Join(dataDir, relativePath);
}

std::string UserFolders::SettingsPath() const {
    return Join(configDir, kSettingsFileName);
}

std::string UserFolders::UserStorePath() const {
    return Join(storeDir, kUserStoreFileName);
}

std::string UserFolders::SampleStorePath() const {
    return DataPath(kSampleStoreRelativePath);
}

UserFolders ChooseUserFolders(const FolderInputs& inputs) {
    UserFolders folders;
    const std::string settingBeside = Join(inputs.executableDir, kPortableSettingFolder);
    // The folder must already exist and be writable. A read-only "Setting" beside the executable
    // leads to installed mode.
    if (!settingBeside.empty() && IsWritableFolder(settingBeside)) {
        folders.mode = FolderMode::kPortable;
        folders.dataDir = inputs.executableDir;
        folders.configDir = settingBeside;
        folders.storeDir = settingBeside;
        return folders;
    }
    folders.mode = FolderMode::kInstalled;
    // "/usr/bin" gives "/usr/share/quantora", and "/bin" gives "/share/quantora" because Join does
    // not double the slash. With no executable folder dataDir stays empty.
    if (!inputs.executableDir.empty())
        folders.dataDir = Join(ParentFolder(inputs.executableDir), kInstalledDataFolder);
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // function. An empty lookup must be replaced, since calling an empty std::function throws.
    const EnvironmentLookup& environment =
        inputs.environment ? inputs.environment : EnvironmentLookup(ProcessEnvironment);
    // When BaseFolder finds nothing usable, Join passes the empty text on, so the folder stays
    // empty instead of becoming "/quantora".
    folders.configDir = Join(BaseFolder(environment, "XDG_CONFIG_HOME", ".config"), "quantora");
    folders.storeDir = Join(BaseFolder(environment, "XDG_DATA_HOME", ".local/share"), "quantora");
    return folders;
}

FolderInputs CurrentFolderInputs() {
    FolderInputs inputs;
    inputs.executableDir = ExecutableDir();
    inputs.environment =
        EnvironmentOverride() ? *EnvironmentOverride() : EnvironmentLookup(ProcessEnvironment);
    return inputs;
}

UserFolders CurrentUserFolders() {
    return ChooseUserFolders(CurrentFolderInputs());
}

std::string ExecutableDir() {
    if (ExecutableDirOverride())
        return *ExecutableDirOverride();
    return ParentFolder(ExecutablePath());
}

void OverrideExecutableDir(std::optional<std::string> dir) {
    ExecutableDirOverride() = std::move(dir);
}

void OverrideEnvironment(std::optional<EnvironmentLookup> environment) {
    EnvironmentOverride() = std::move(environment);
}

bool EnsureUserFolder(const std::string& folder, std::string& problem) {
    problem.clear();
    if (folder.empty() || folder.front() != '/') {
        problem = "no home folder is known (HOME is not set)";
        return false;
    }
    // Make each missing folder on the way down, so that a fresh ~/.config gets 0700 too.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        // For "/home/u/.config" the steps are "/home", "/home/u" and the whole path. In the last
        // pass end is npos, and substr then takes everything.
        const std::string step = folder.substr(0, end);
        struct stat info {};
        if (stat(step.c_str(), &info) != 0) {
            // Only a missing folder is made; any other stat error ends the walk. EEXIST from mkdir
            // is accepted because another process may have made the folder since the stat.
            if (errno != ENOENT || (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)) {
                problem = step + ": " + Reason(errno);
                return false;
            }
            // the mask of the process may have taken bits away; new folders are private
            chmod(step.c_str(), 0700);
        } else if (!S_ISDIR(info.st_mode)) {
            problem = step + ": not a folder";
            return false;
        }
        if (end == std::string::npos)
            break;
    }
    // Only the last folder has to be writable; those above it, such as "/home", usually are not.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        problem = folder + ": " + Reason(errno);
        return false;
    }
    return true;
}

std::string PrepareUserFolders(const UserFolders& folders) {
    if (folders.mode == FolderMode::kPortable)
        return {};
    std::string report;
    std::string problem;
    for (const std::string* folder : {&folders.configDir, &folders.storeDir}) {
        // Without a home folder both calls fail with the same sentence, which is then reported
        // once. The second folder is tried even when the first one failed.
        if (!EnsureUserFolder(*folder, problem) && report.find(problem) == std::string::npos)
            report += problem + "\n";
    }
    if (!report.empty())
        report.pop_back();
    return report;
}
