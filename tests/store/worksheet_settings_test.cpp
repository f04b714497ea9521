/*
 * Builds small settings files in a temporary folder and checks how the two worksheet settings are
 * read from them and written back. Reading is tried against a table of key texts, and writing is
 * proved by opening the file again. Each step goes through a CSettingsFile opened on a real path.
 */
#include "store/worksheet_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "store_test_files.h"

namespace {

// The keys land in the first section's key part, so each one must bring its own CRLF or it would
// run into the <LIST> line.
std::string FileWithKeys(const std::string& keys) {
    return "{SECT_MAIN}\r\n<KEY>\r\n" + keys + "<LIST>\r\n{SECT_GLOBLE}\r\n<KEY>\r\n<LIST>\r\n";
}

WorksheetSettings ReadFrom(TempFolder& folder, const std::string& keys) {
    const std::string path = folder.File("Quantora.set");
    WriteBytes(path, FileWithKeys(keys));
    CSettingsFile file;
    EXPECT_TRUE(file.Open(path));
    WorksheetSettings read;
    // Neither value is a default or an expected share, so a field the reader leaves untouched
    // fails the comparison.
    read.liveCalc = false;
    read.editorShare = 123;
    ReadWorksheetSettings(file, read);
    return read;
}

TEST(WorksheetSettings, ReadsTheKeysAndFallsBackToTheDefaults) {
    TempFolder folder;
    const struct {
        const char* keys;
        bool liveCalc;
        int32_t share;
    } cases[] = {
        {"", true, WorksheetSettings::kNoSplit}, // a file without the keys: live mode on
        {"[KEY_LIVECALC]0\r\n[KEY_SPLIT]250\r\n", false, 250},
        {"[KEY_LIVECALC]1\r\n[KEY_SPLIT]50\r\n", true, 50},
        {"[KEY_SPLIT]950\r\n", true, 950},
        {"[KEY_SPLIT]951\r\n", true, WorksheetSettings::kNoSplit}, // a pane would vanish
        {"[KEY_SPLIT]-1\r\n", true, WorksheetSettings::kNoSplit},
        {"[KEY_SPLIT]half\r\n", true, WorksheetSettings::kNoSplit},
    };
    for (const auto& c : cases) {
        const WorksheetSettings read = ReadFrom(folder, c.keys);
        EXPECT_EQ(read.liveCalc, c.liveCalc) << c.keys;
        EXPECT_EQ(read.editorShare, c.share) << c.keys;
    }
}

TEST(WorksheetSettings, WritesBothKeysAndReadsThemBack) {
    TempFolder folder;
    const std::string path = folder.File("Quantora.set");
    // The file starts without the live key, so the writer has to add one key and replace the
    // other.
    WriteBytes(path, FileWithKeys("[KEY_SPLIT]400\r\n"));
    for (const WorksheetSettings written :
         {WorksheetSettings{false, 300}, WorksheetSettings{true, WorksheetSettings::kNoSplit}}) {
        {
            // This object is gone before a second one opens the path, so the values below come
            // from the file.
            CSettingsFile file;
            ASSERT_TRUE(file.Open(path));
            EXPECT_TRUE(WriteWorksheetSettings(file, written));
        }
        CSettingsFile file;
        ASSERT_TRUE(file.Open(path));
        WorksheetSettings read;
        ReadWorksheetSettings(file, read);
        EXPECT_EQ(read.liveCalc, written.liveCalc);
        EXPECT_EQ(read.editorShare, written.editorShare);
    }
    EXPECT_NE(ReadBytes(path).find("[KEY_LIVECALC]1\r\n"), std::string::npos) << ReadBytes(path);
}

} // namespace
