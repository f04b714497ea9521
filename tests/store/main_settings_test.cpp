/*
 * The tests take a settings file through the two ends of a program run: reading at start, which
 * also adds missing sections to the file, and writing at exit. ReadAtStart and WriteAtExit each
 * open the file anew, so values pass between them only through the disk. Writing at exit needs the
 * sections to be there, so a test on an empty file has to go through ReadAtStart first. Results
 * are checked as exact file text where the format matters, and as values read back elsewhere.
 */
#include "store/main_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "store/settings_keys.h"
#include "store_test_files.h"

namespace {

// Gathers all that one start yields; sectionsReady is the return value of ReadStartupSettings.
struct StartupRead {
    CalcSettings settings;
    EditorColours colours;
    LastFormulaRef lastFormula;
    bool sectionsReady = false;
};

// The four edges of the normal rectangle all differ, so edges stored in the wrong order show up.
// In the file this placement reads 3/0/10/20/810/620/-1/-1/-8/-8/.
WindowPlacement SomePlacement() {
    WindowPlacement placement;
    placement.showCommand = WindowPlacement::kShowMaximized;
    placement.normal = {10, 20, 810, 620};
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-8, -8};
    return placement;
}

class MainSettingsTest : public ::testing::Test {
protected:
    StartupRead ReadAtStart() {
        StartupRead read;
        // Fields the file does not hold keep values that no default equals.
        read.settings.systemBitsIndex = -5;
        read.colours.words.fill(0x12345678);
        read.lastFormula.name = "stale";
        CSettingsFile file;
        // EXPECT and not ASSERT, because ASSERT macros return without a value and so cannot be
        // used in a function that returns one.
        EXPECT_TRUE(file.Open(path_));
        read.sectionsReady =
            ReadStartupSettings(file, read.settings, read.colours, read.lastFormula);
        return read;
    }
    bool WriteAtExit(const CalcSettings& settings, const EditorColours& colours,
                     const CalcFileState& state, const WindowPlacement& placement) {
        CSettingsFile file;
        // When the file does not open, nothing is written and the result is false, the same as for
        // a failed write.
        return file.Open(path_) && WriteExitSettings(file, settings, colours, state, placement);
    }
    std::string Bytes() const { return ReadBytes(path_); }

    // Declared before path_, which is built from it.
    TempFolder folder_;
    std::string path_ = folder_.File("Quantora.set");
};

// ReadAtStart fills some fields with values that are no defaults, so these checks also show that a
// missing key sets its field: the index must go from -5 to 30 and the name from "stale" to empty.
void ExpectDefaults(const StartupRead& read) {
    EXPECT_EQ(read.colours, EditorColours{});
    EXPECT_EQ(read.settings.systemBitsIndex, 30);
    EXPECT_EQ(read.settings.floatPrecision, 2);
    EXPECT_EQ(read.settings.calcHeightCmd, 32810u);
    EXPECT_EQ(read.settings.locusFineness, 0);
    EXPECT_TRUE(read.settings.showSign);
    EXPECT_FALSE(read.settings.positionLine);
    EXPECT_TRUE(read.settings.blackOutput);
    EXPECT_FALSE(read.settings.alwaysOnTop);
    EXPECT_FALSE(read.settings.formulaBreak);
    EXPECT_TRUE(read.settings.breakText);
    EXPECT_EQ(read.lastFormula.fileType, -1);
    EXPECT_EQ(read.lastFormula.name, "");
}

TEST_F(MainSettingsTest, AnEmptyFileHoldsExactlyThisTextAfterTheFirstStartAndExit) {
    WriteBytes(path_, "");
    StartupRead read = ReadAtStart();
    // Even an empty file counts as ready, since the start adds both sections itself.
    EXPECT_TRUE(read.sectionsReady);
    ExpectDefaults(read);
    CalcFileState state;
    ASSERT_TRUE(WriteAtExit(read.settings, read.colours, state, SomePlacement()));
    // Each colour is eight hex digits: seven words are written out and 25 are zero, 32 in all. The
    // flags 37 are 1 + 4 + 32, for showSign, blackOutput and breakText. Each section follows two
    // line ends, even at the top of the file, and the keys go between its <KEY> and <LIST> lines.
    EXPECT_EQ(Bytes(), "\r\n"
                       "\r\n"
                       "{SECT_MAIN}\r\n"
                       "<KEY>\r\n"
                       "[KEY_MAINCLRS]00008000000000FF000000000000000000800080"
                       "00FF000000808080" +
                           std::string(25 * 8, '0') +
                           "\r\n"
                           "[KEY_SYSBITS]30\r\n"
                           "[KEY_PRECISION]2\r\n"
                           "[KEY_MUCALCH]32810\r\n"
                           "[KEY_LOCUSFINE]0\r\n"
                           "[KEY_MAINBOOLS]37\r\n"
                           "[KEY_FILETYPE]-1\r\n"
                           "[KEY_SECTNAME]\r\n"
                           "[KEY_WNDPLACE]3/0/10/20/810/620/-1/-1/-8/-8/\r\n"
                           "<LIST>\r\n"
                           "\r\n"
                           "\r\n"
                           "{SECT_GLOBLE}\r\n"
                           "<KEY>\r\n"
                           "<LIST>\r\n");
}

TEST_F(MainSettingsTest, EverySettingReadsBackAsWrittenAndIsRewrittenInPlace) {
    WriteBytes(path_, "");
    // Creates the sections; without them the write below would fail.
    ReadAtStart();
    // Each value set here differs from its default, so a setting that was not stored, or not read,
    // cannot pass unnoticed. The flags are all flipped, which gives the mask 2 + 8 + 16 = 26.
    CalcSettings settings;
    settings.systemBitsIndex = 6;
    settings.floatPrecision = 40;
    settings.calcHeightCmd = 32812;
    settings.locusFineness = 19;
    settings.showSign = false;
    settings.positionLine = true;
    settings.blackOutput = false;
    settings.alwaysOnTop = true;
    settings.formulaBreak = true;
    settings.breakText = false;
    EditorColours colours;
    colours[ColourCategory::kComment] = 0x00ABCDEF;
    CalcFileState state;
    state.fileType = CalcFileState::kSampleFile;
    // The name contains a section mark and a key mark, which a search that looked beyond the start
    // of a line could take for real ones.
    state.formulaName = "M\xFCnze {SECT_MAIN} [KEY_SYSBITS]";
    WindowPlacement placement = SomePlacement();
    placement.showCommand = WindowPlacement::kShowNormal;
    ASSERT_TRUE(WriteAtExit(settings, colours, state, placement));
    const size_t firstSize = Bytes().size();
    // The second write must replace each value where it stands. Keys added again would make the
    // file grow.
    ASSERT_TRUE(WriteAtExit(settings, colours, state, placement));
    EXPECT_EQ(Bytes().size(), firstSize);

    StartupRead read = ReadAtStart();
    EXPECT_EQ(read.settings.systemBitsIndex, 6);
    EXPECT_EQ(read.settings.floatPrecision, 40);
    EXPECT_EQ(read.settings.calcHeightCmd, 32812u);
    EXPECT_EQ(read.settings.locusFineness, 19);
    EXPECT_FALSE(read.settings.showSign);
    EXPECT_TRUE(read.settings.positionLine);
    EXPECT_FALSE(read.settings.blackOutput);
    EXPECT_TRUE(read.settings.alwaysOnTop);
    EXPECT_TRUE(read.settings.formulaBreak);
    EXPECT_FALSE(read.settings.breakText);
    EXPECT_EQ(read.colours, colours);
    EXPECT_EQ(read.lastFormula.fileType, 1);
    EXPECT_EQ(read.lastFormula.name, state.formulaName);
    // The window placement is not part of what ReadStartupSettings returns, so it is read in a
    // separate step.
    CSettingsFile file;
    ASSERT_TRUE(file.Open(path_));
    WindowPlacement readPlacement;
    ASSERT_TRUE(ReadMainPlacement(file, readPlacement));
    EXPECT_EQ(readPlacement, placement);
}

TEST_F(MainSettingsTest, LfOnlyLinesAreNotSplitSoFreshSectionsAreAppended) {
    // Lines end only at CR LF, so this whole file counts as a single line. Its sections are not
    // found and the defaults apply.
    const std::string original = ReadBytes(TestDataFile("lf_only.set"));
    ASSERT_FALSE(original.empty());
    WriteBytes(path_, original);
    StartupRead read = ReadAtStart();
    ExpectDefaults(read);
    const std::string afterStart = Bytes();
    // The LF that ends the file ends no line, so a line end comes first.
    EXPECT_EQ(afterStart, original + "\r\n\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n"
                                     "\r\n\r\n{SECT_GLOBLE}\r\n<KEY>\r\n<LIST>\r\n");
    // The values go to the new sections at the end, so the old bytes must still open the file
    // unchanged.
    ASSERT_TRUE(WriteAtExit(read.settings, read.colours, CalcFileState{}, SomePlacement()));
    EXPECT_EQ(Bytes().substr(0, original.size()), original);
    EXPECT_EQ(ReadAtStart().settings.systemBitsIndex, 30);
}

TEST_F(MainSettingsTest, TheFirstOfTwoEqualKeysIsReadAndReplaced) {
    WriteBytes(path_, ReadBytes(TestDataFile("duplicate_keys.set")));
    StartupRead read = ReadAtStart();
    EXPECT_EQ(read.settings.systemBitsIndex, 30);
    // The default precision is 2, so 5 can only come from the file. The index of 30 above would
    // not show this, as it equals the default.
    EXPECT_EQ(read.settings.floatPrecision, 5);
    read.settings.systemBitsIndex = 12;
    ASSERT_TRUE(WriteAtExit(read.settings, read.colours, CalcFileState{}, SomePlacement()));
    const std::string bytes = Bytes();
    // Only the first [KEY_SYSBITS] becomes 12. The second keeps its 10, and the next start reads
    // 12 again.
    EXPECT_NE(bytes.find("[KEY_SYSBITS]12\r\n[KEY_PRECISION]5\r\n[KEY_SYSBITS]10\r\n"),
              std::string::npos);
    EXPECT_EQ(ReadAtStart().settings.systemBitsIndex, 12);
}

TEST_F(MainSettingsTest, TheFlagMaskKeepsSixBits) {
    struct Case {
        const char* stored;
        bool allOn;
        const char* written;
    };
    // Only the low six bits count: 127 & 63 is 63, while 64 has none of them set and turns all
    // flags off. 4294967295 and -1 both have all six set. The next exit writes the reduced mask.
    const Case cases[] = {
        {"0", false, "0"},  {"63", true, "63"},         {"127", true, "63"},
        {"64", false, "0"}, {"4294967295", true, "63"}, {"-1", true, "63"},
    };
    for (const Case& test : cases) {
        WriteBytes(path_, "{SECT_MAIN}\r\n<KEY>\r\n[KEY_MAINBOOLS]" + std::string(test.stored) +
                              "\r\n<LIST>\r\n");
        StartupRead read = ReadAtStart();
        const CalcSettings& s = read.settings;
        for (bool flag : {s.showSign, s.positionLine, s.blackOutput, s.alwaysOnTop, s.formulaBreak,
                          s.breakText})
            EXPECT_EQ(flag, test.allOn) << test.stored;
        ASSERT_TRUE(WriteAtExit(s, read.colours, CalcFileState{}, SomePlacement()));
        CSettingsFile file;
        ASSERT_TRUE(file.Open(path_));
        std::string written;
        // Reads the stored text itself, because the flags alone would look the same for 127 and
        // 63.
        ASSERT_TRUE(file.ReadText(kSectMain, kKeyMainBools, written));
        EXPECT_EQ(written, test.written) << test.stored;
    }
}

TEST_F(MainSettingsTest, SingleFlagsHaveTheirOwnBits) {
    const std::pair<int, bool CalcSettings::*> bits[] = {
        {1, &CalcSettings::showSign},      {2, &CalcSettings::positionLine},
        {4, &CalcSettings::blackOutput},   {8, &CalcSettings::alwaysOnTop},
        {16, &CalcSettings::formulaBreak}, {32, &CalcSettings::breakText},
    };
    for (const auto& [mask, field] : bits) {
        // There is no <KEY> line here, and the key is still found.
        WriteBytes(path_, "{SECT_MAIN}\r\n[KEY_MAINBOOLS]" + std::to_string(mask) + "\r\n");
        StartupRead read = ReadAtStart();
        int on = 0;
        // Adds up the bits of all flags that are on. Each bit is a different power of two, so the
        // sum equals the mask only when exactly the flag for that bit is set.
        for (const auto& [other, otherField] : bits)
            on += read.settings.*otherField ? other : 0;
        EXPECT_EQ(on, mask);
        EXPECT_TRUE(read.settings.*field);
    }
}

TEST_F(MainSettingsTest, AMalformedPlacementIsTreatedAsMissing) {
    // All ten numbers are there, but the slash after the last one is missing, and that is enough
    // to refuse the whole value.
    WriteBytes(path_, "{SECT_MAIN}\r\n<KEY>\r\n[KEY_WNDPLACE]1/0/10/20/810/620/-1/-1/-8/-8\r\n");
    CSettingsFile file;
    ASSERT_TRUE(file.Open(path_));
    WindowPlacement placement;
    EXPECT_FALSE(ReadMainPlacement(file, placement));
}

TEST_F(MainSettingsTest, ShortColourWordsLeaveTheRestBlack) {
    // Sixteen digits fill two words. The others become 0 and do not fall back to their defaults:
    // word 4, for one, would otherwise be 0x00800080.
    WriteBytes(path_, "{SECT_MAIN}\r\n[KEY_MAINCLRS]00FF000000008000\r\n");
    StartupRead read = ReadAtStart();
    EXPECT_EQ(read.colours.words[0], 0x00FF0000u);
    EXPECT_EQ(read.colours.words[1], 0x00008000u);
    for (size_t index = 2; index < read.colours.words.size(); ++index)
        EXPECT_EQ(read.colours.words[index], 0u);
}

TEST_F(MainSettingsTest, NumbersTheOptionsCannotTakeGiveTheDefaults) {
    // 52 and 20 are each one past the highest value accepted, 51 and 19. The command id has no
    // such range, so 1 is taken as it is.
    WriteBytes(path_, "{SECT_MAIN}\r\n[KEY_SYSBITS]52\r\n[KEY_PRECISION]-3\r\n"
                      "[KEY_LOCUSFINE]20\r\n[KEY_MUCALCH]1\r\n");
    StartupRead read = ReadAtStart();
    EXPECT_EQ(read.settings.systemBitsIndex, 30);
    EXPECT_EQ(read.settings.floatPrecision, 2);
    EXPECT_EQ(read.settings.locusFineness, 0);
    EXPECT_EQ(read.settings.calcHeightCmd, 1u);
    // numbers beyond 32 bits never wrap into a valid value
    WriteBytes(path_, "{SECT_MAIN}\r\n[KEY_SYSBITS]4294967302\r\n[KEY_PRECISION]-2147483649\r\n"
                      "[KEY_LOCUSFINE]4294967297\r\n[KEY_MUCALCH]4294967296\r\n"
                      "[KEY_FILETYPE]4294967296\r\n");
    // Cut to 32 bits, 4294967302 would be 6, 4294967297 would be 1 and 4294967296 would be 0, and
    // the first two would pass as valid options. The defaults show that the size is checked before
    // the value is used.
    read = ReadAtStart();
    EXPECT_EQ(read.settings.systemBitsIndex, 30);
    EXPECT_EQ(read.settings.floatPrecision, 2);
    EXPECT_EQ(read.settings.locusFineness, 0);
    EXPECT_EQ(read.settings.calcHeightCmd, 32810u);
    EXPECT_EQ(read.lastFormula.fileType, -1);
    // The outermost values that are still accepted: 51 and 19 at the top, and 0 for the precision
    // at the bottom.
    WriteBytes(path_, "{SECT_MAIN}\r\n[KEY_SYSBITS]51\r\n[KEY_PRECISION]0\r\n[KEY_LOCUSFINE]19\r\n"
                      "[KEY_MUCALCH]4294967295\r\n");
    read = ReadAtStart();
    EXPECT_EQ(read.settings.calcHeightCmd, 4294967295u); // an unsigned command id, kept whole
    EXPECT_EQ(read.settings.systemBitsIndex, 51);
    EXPECT_EQ(read.settings.floatPrecision, 0);
    EXPECT_EQ(read.settings.locusFineness, 19);
}

TEST_F(MainSettingsTest, TheLocusDialogKeepsItsOwnPlacement) {
    WriteBytes(path_, "");
    ReadAtStart();
    WindowPlacement placement = SomePlacement();
    // Makes this placement differ from the one other tests store for the main window, and gives
    // the text searched for below.
    placement.normal.left = 77;
    {
        CSettingsFile file;
        ASSERT_TRUE(file.Open(path_));
        ASSERT_TRUE(WriteLocusDialogPlacement(file, placement));
        WindowPlacement main;
        // The start adds sections but no placement, so the main one must still be missing after
        // the dialog's has been written.
        EXPECT_FALSE(ReadMainPlacement(file, main));
    }
    EXPECT_NE(Bytes().find("[KEY_DLGLOCUSPLACE]3/0/77/"), std::string::npos);
    CSettingsFile file;
    ASSERT_TRUE(file.Open(path_));
    WindowPlacement read;
    ASSERT_TRUE(ReadLocusDialogPlacement(file, read));
    EXPECT_EQ(read, placement);
}

TEST_F(MainSettingsTest, ExitWritesNothingWithoutTheSections) {
    WriteBytes(path_, "no sections here\r\n");
    // Only the start adds sections. An exit that finds none fails and leaves the file as it was.
    EXPECT_FALSE(WriteAtExit(CalcSettings{}, EditorColours{}, CalcFileState{}, SomePlacement()));
    EXPECT_EQ(Bytes(), "no sections here\r\n");
}

} // namespace
