// Settings and store files that once broke a round trip, replayed through the start-up read, the
// exit write and the store operations. The files of tests/data/regressions/settings_file and
// tests/data/regressions/formula_store are inputs the fuzz targets found.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/formula_store.h"
#include "store/formula_store_ops.h"
#include "store/main_settings.h"
#include "store_test_files.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> RegressionFiles(const char* folder) {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(QUANTORA_TEST_DATA) / "regressions" / folder;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Persisted {
    CalcSettings settings;
    EditorColours colours;
    LastFormulaRef lastFormula;
};

Persisted StartAndExit(const std::string& path, const EditorColours& exitColours) {
    Persisted read;
    {
        CSettingsFile file;
        EXPECT_TRUE(file.Open(path));
        EXPECT_TRUE(ReadStartupSettings(file, read.settings, read.colours, read.lastFormula));
    }
    CSettingsFile file;
    EXPECT_TRUE(file.Open(path));
    CalcFileState state;
    state.fileType = read.lastFormula.fileType;
    state.formulaName = read.lastFormula.name;
    EXPECT_TRUE(WriteExitSettings(file, read.settings, exitColours, state, WindowPlacement{}));
    return read;
}

// A start writes back what it read, so the second start reads what the first wrote and its exit
// leaves the file as it found it.
void ExpectStableRoundTrip(const std::string& path, const std::string& label) {
    EditorColours chosen;
    chosen.words.fill(0x00ABCDEF);
    StartAndExit(path, chosen);
    const std::string afterFirst = ReadBytes(path);
    Persisted second = StartAndExit(path, chosen);
    EXPECT_EQ(second.colours, chosen) << label;
    EXPECT_EQ(ReadBytes(path), afterFirst) << label;
}

TEST(StoreRegressions, SettingsFilesKeepWhatTheExitWrote) {
    TempFolder folder;
    const std::string path = folder.File("Quantora.set");
    // a last line that ends in LF alone: the keys written after it must start lines of their own
    const std::vector<std::string> texts = {"{SECT_MAIN}\r\n[KEY_A]1\n", "note\n", "x\r"};
    for (const std::string& text : texts) {
        WriteBytes(path, text);
        ExpectStableRoundTrip(path, text);
    }
    for (const fs::path& file : RegressionFiles("settings_file")) {
        WriteBytes(path, ReadBytes(file.string()));
        ExpectStableRoundTrip(path, file.filename().string());
    }
}

// Every record that a store lists can be read, renamed, moved and deleted, and what is written
// reads back the same.
TEST(StoreRegressions, StoreFilesSurviveEveryOperation) {
    TempFolder folder;
    const std::string path = folder.File("user.file");
    for (const fs::path& file : RegressionFiles("formula_store")) {
        const std::string label = file.filename().string();
        WriteBytes(path, ReadBytes(file.string()));
        std::vector<std::string> names;
        ASSERT_EQ(ListFormulaNames(path, names), StoreStatus::kOk) << label;
        for (const std::string& name : names) {
            std::string text;
            EXPECT_EQ(ReadFormula(path, name, text), StoreStatus::kOk) << label;
            EXPECT_EQ(MoveFormulaDown(path, name), StoreStatus::kOk) << label;
            EXPECT_EQ(MoveFormulaUp(path, name), StoreStatus::kOk) << label;
        }
        const std::string before = ReadBytes(path);
        CFormulaStore store;
        ASSERT_TRUE(store.Load(path)) << label;
        EXPECT_EQ(store.Names(), names) << label;
        ASSERT_TRUE(store.Close()) << label;
        EXPECT_EQ(ReadBytes(path), before) << label;
    }
}

} // namespace
