#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where the program reads the files it ships with and where it keeps the user's files. The fronts
// ask here instead of building paths of their own.
//
// Portable mode: a writable folder "Setting" stands beside the executable (the build folder, an
// unpacked folder). Everything lives beside the executable, as it always has.
//
// Installed mode, otherwise: the shipped files are read from "../share/quantora" relative to the
// executable's folder, the settings file lives in $XDG_CONFIG_HOME/quantora (default ~/.config),
// the user's formula store in $XDG_DATA_HOME/quantora (default ~/.local/share), and the sample
// store is read from the shared folder.

enum class FolderMode { kPortable, kInstalled };

// One environment variable's value, or std::nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// What the choice depends on.
struct FolderInputs {
    std::string executableDir;
    EnvironmentLookup environment;
};

struct UserFolders {
    FolderMode mode = FolderMode::kPortable;
    // The files read at run time: help file, bitmaps, news page, sample store.
    std::string dataDir;
    // The folder of the settings file and the folder of the user's formula store. Empty when the
    // environment names no usable folder (no home folder).
    std::string configDir;
    std::string storeDir;

    std::string DataPath(std::string_view relativePath) const;
    std::string SettingsPath() const;
    std::string UserStorePath() const;
    std::string SampleStorePath() const;
};

// The settings file, the user store and the sample store, relative to their folders in portable
// mode; in installed mode the file names alone go below the config and store folders.
inline constexpr std::string_view kPortableSettingFolder = "Setting";
inline constexpr std::string_view kSettingsFileName = "Quantora.set";
inline constexpr std::string_view kUserStoreFileName = "user.file";
inline constexpr std::string_view kSampleStoreRelativePath = "Setting/sample.file";
// Below the executable's parent folder in installed mode.
inline constexpr std::string_view kInstalledDataFolder = "share/quantora";

UserFolders ChooseUserFolders(const FolderInputs& inputs);

// The folders of this process: ChooseUserFolders over ExecutableDir and the environment (or the
// overrides below). Asked afresh each time, so that a test's override takes effect at once.
UserFolders CurrentUserFolders();
FolderInputs CurrentFolderInputs();

// The folder that holds the running executable (the folder of /proc/self/exe), without a trailing
// "/"; the empty text when the executable's path cannot be read.
std::string ExecutableDir();

// Seams for tests: the executable's folder and the environment that CurrentUserFolders sees.
// std::nullopt goes back to the real ones.
void OverrideExecutableDir(std::optional<std::string> dir);
void OverrideEnvironment(std::optional<EnvironmentLookup> environment);

// Makes sure folder exists and can be written; folders that have to be made get mode 0700. On
// failure problem holds a one-line reason and the result is false.
bool EnsureUserFolder(const std::string& folder, std::string& problem);

// Installed mode: makes the config and store folders where they are new. The text is empty when
// both can be used, otherwise it says in one line per folder which cannot be used and why. In
// portable mode nothing is made and the text is empty.
std::string PrepareUserFolders(const UserFolders& folders);
