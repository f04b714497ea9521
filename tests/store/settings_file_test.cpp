/*
 * Pins down the byte format of the settings file and how CSettingsFile reads and changes it:
 * braced section headers, bracketed keys, CRLF line ends and a list line that closes the keys. A
 * typical test writes exact bytes with the fixture's Open, calls a few operations, and compares
 * the values read or the whole file. A write that fails must leave the bytes as they were.
 */
#include "store/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "store_test_files.h"

namespace {

const std::string kMainSection = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

class SettingsFileTest : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from this helper alone, so after a failed open the calling test still
    // runs on.
    void Open(const std::string& contents) {
        WriteBytes(path_, contents);
        ASSERT_TRUE(file_.Open(path_));
    }
    // Reads through a stream of its own while file_ is still open, so a change must have reached
    // the file by the time the writing call returns.
    std::string Bytes() const { return ReadBytes(path_); }

    TempFolder folder_;
    std::string path_ = folder_.File("Quantora.set");
    // Declared last and therefore destroyed first, so the file is closed before folder_ removes
    // it.
    CSettingsFile file_;
};

TEST_F(SettingsFileTest, AMissingFileIsNeverCreated) {
    EXPECT_FALSE(file_.Open(folder_.File("missing.set")));
    EXPECT_FALSE(file_.EnsureSection("SECT_MAIN"));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("missing.set")));
}

TEST_F(SettingsFileTest, EnsureSectionAppendsAFreshSectionOnce) {
    Open("");
    ASSERT_TRUE(file_.EnsureSection("SECT_MAIN"));
    // The second call finds the section that the first one wrote and adds nothing.
    ASSERT_TRUE(file_.EnsureSection("SECT_MAIN"));
    EXPECT_EQ(Bytes(), kMainSection);
}

TEST_F(SettingsFileTest, AppendingToAFileWithoutAFinalLineEndStartsANewLine) {
    Open("note");
    ASSERT_TRUE(file_.EnsureSection("SECT_MAIN"));
    // One CRLF ends the open line "note"; the two that begin every new section follow it.
    EXPECT_EQ(Bytes(), "note\r\n" + kMainSection);
}

TEST_F(SettingsFileTest, FindSectionMatchesTheBracedNameUpToTheLineEnd) {
    // The header may follow other text and be followed by blanks. "junk" puts the brace at 4, the
    // eleven bytes of "{SECT_MAIN}" end at 15, and two blanks and CRLF lead to 19. The key line
    // takes ten more bytes, so "{sect_main}" begins at 29 and shows that case matters.
    Open("junk{SECT_MAIN}  \r\n[KEY_A]1\r\n{sect_main}\r\n{SECT_MAINX}\r\n");
    SectionRange range;
    ASSERT_TRUE(file_.FindSection("SECT_MAIN", &range));
    EXPECT_EQ(range.headerBegin, 4u);
    EXPECT_EQ(range.afterHeader, 19u);
    std::string line;
    // FindSection leaves the read position behind the header, so the next line read is the first
    // one of the section.
    ASSERT_TRUE(file_.ReadSettingLine(line));
    EXPECT_EQ(line, "[KEY_A]1");
    EXPECT_FALSE(file_.FindSection("sect"));
    EXPECT_FALSE(file_.FindSection("SECT_MAI"));
    ASSERT_TRUE(file_.FindSection("sect_main", &range));
    EXPECT_EQ(range.headerBegin, 29u);
}

TEST_F(SettingsFileTest, LinesEndAtCrLfOrALoneCrButNotAtALoneLf) {
    Open("a\r\nb\rc\nd\r\ne");
    struct Expected {
        std::string text;
        int64_t begin, next;
    };
    // CRLF is dropped from the text, but a lone CR ends the line and stays in it: "b\r" covers
    // bytes 3 to 5. The LF in "c\nd" is ordinary text. The last line needs no line end, and its
    // next position is the file size, 11.
    const Expected lines[] = {{"a", 0, 3}, {"b\r", 3, 5}, {"c\nd", 5, 10}, {"e", 10, 11}};
    for (const Expected& expected : lines) {
        std::string line;
        CSettingsFile::LinePositions positions;
        ASSERT_TRUE(file_.ReadSettingLine(line, &positions));
        EXPECT_EQ(line, expected.text);
        EXPECT_EQ(positions.begin, expected.begin);
        EXPECT_EQ(positions.next, expected.next);
    }
    std::string line;
    EXPECT_FALSE(file_.ReadSettingLine(line));
}

TEST_F(SettingsFileTest, KeysAreFoundBeforeTheListLineOnly) {
    Open("{S}\r\n<KEY>\r\n[K]one\r\n[KK]two\r\n<LIST>\r\n[LATE]3\r\n");
    std::string text;
    ASSERT_TRUE(file_.ReadText("S", "K", text));
    EXPECT_EQ(text, "one");
    ASSERT_TRUE(file_.ReadText("S", "KK", text));
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(file_.ReadText("S", "LATE", text));
    EXPECT_FALSE(file_.ReadText("T", "K", text));
    // The entry behind <LIST> is no key, so the write creates a new one in front of that line and
    // leaves the later one alone.
    ASSERT_TRUE(file_.WriteKey("S", "LATE", "4", true));
    EXPECT_EQ(Bytes(), "{S}\r\n<KEY>\r\n[K]one\r\n[KK]two\r\n[LATE]4\r\n<LIST>\r\n[LATE]3\r\n");
}

TEST_F(SettingsFileTest, ReadIntTakesTheLeadingNumberWithinItsType) {
    Open("{S}\r\n[A]42\r\n[B]-7x\r\n[C]  12 3\r\n[D]abc\r\n[E]4294967295\r\n"
         "[F]-2147483648\r\n[G]-2147483649\r\n[H]99999999999999999999999\r\n");
    // Blanks before the number are skipped and text after it is ignored. A value without digits
    // reads as 0 and succeeds, while a number outside int32_t fails, as 4294967295 and -2147483649
    // do.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"A", 42},           {"B", -7},        {"C", 12},           {"D", 0},
        {"E", std::nullopt}, {"F", INT32_MIN}, {"G", std::nullopt}, {"H", std::nullopt}};
    for (const auto& [key, expected] : cases) {
        // 99 occurs in none of the values, so it shows that a failed read leaves the variable
        // alone.
        int32_t value = 99;
        EXPECT_EQ(file_.ReadInt("S", key, value), expected.has_value()) << key;
        EXPECT_EQ(value, expected.value_or(99)) << key;
    }
    int32_t untouched = 99;
    EXPECT_FALSE(file_.ReadInt("S", "Z", untouched));
    EXPECT_EQ(untouched, 99);
    uint32_t mask = 0;
    ASSERT_TRUE(file_.ReadUnsigned("S", "E", mask));
    EXPECT_EQ(mask, 4294967295u);
    EXPECT_FALSE(file_.ReadUnsigned("S", "G", mask));
    EXPECT_FALSE(file_.ReadUnsigned("S", "H", mask));
}

TEST_F(SettingsFileTest, WriteKeyReplacesTheWholeLineInPlace) {
    Open("{S}\r\n<KEY>\r\n[A]1\r\n[B]2\r\n<LIST>\r\ntail");
    ASSERT_TRUE(file_.WriteKey("S", "A", "12345", false));
    EXPECT_EQ(Bytes(), "{S}\r\n<KEY>\r\n[A]12345\r\n[B]2\r\n<LIST>\r\ntail");
    // The value shrinks by five bytes, so the file must get shorter too, or old bytes would remain
    // behind "tail".
    ASSERT_TRUE(file_.WriteKey("S", "A", "", false));
    EXPECT_EQ(Bytes(), "{S}\r\n<KEY>\r\n[A]\r\n[B]2\r\n<LIST>\r\ntail");
}

TEST_F(SettingsFileTest, WritesThatCannotBeMadeChangeNothing) {
    const std::string original = "{S}\r\n<KEY>\r\n<LIST>\r\n";
    Open(original);
    // The last argument allows a new key. Even when it is true, as in the next call, a section is
    // not created.
    EXPECT_FALSE(file_.WriteKey("S", "A", "1", false));
    EXPECT_FALSE(file_.WriteKey("T", "A", "1", true));
    // A CR would end the line early and the value would not read back.
    EXPECT_FALSE(file_.WriteKey("S", "A", "x\r[B]2", true));
    // The arguments are a begin and an end offset: this range ends before it begins, and the next
    // one reaches past the 20 bytes of the file.
    EXPECT_FALSE(file_.ReplaceRange(5, 2, "x"));
    EXPECT_FALSE(file_.ReplaceRange(0, 100, "x"));
    EXPECT_EQ(Bytes(), original);
}

TEST_F(SettingsFileTest, AKeyAppendedAfterAnLfOnlyLineStillStartsALine) {
    Open("{S}\r\n[A]1\nx\n");
    ASSERT_TRUE(file_.WriteKey("S", "B", "2", true));
    // An LF does not end a line, so "[A]1\nx\n" is one open line and needs a CRLF before the new
    // key.
    EXPECT_EQ(Bytes(), "{S}\r\n[A]1\nx\n\r\n[B]2\r\n");
    int32_t value = 0;
    ASSERT_TRUE(file_.ReadInt("S", "B", value));
    EXPECT_EQ(value, 2);
}

TEST_F(SettingsFileTest, AKeyAtTheEndOfAFileWithoutListLineIsAppended) {
    Open("{S}\r\n[A]1");
    ASSERT_TRUE(file_.WriteKey("S", "B", "2", true));
    EXPECT_EQ(Bytes(), "{S}\r\n[A]1\r\n[B]2\r\n");
    ASSERT_TRUE(file_.WriteKey("S", "A", "3", true));
    EXPECT_EQ(Bytes(), "{S}\r\n[A]3\r\n[B]2\r\n");
}

TEST_F(SettingsFileTest, LongLinesAreReadWholeAndNeverSplit) {
    const std::string longName(5000, 'n');
    // A key counts only at the start of a line. A reader that split long lines into pieces could
    // take the end of this one for KEY_B.
    const std::string hidden = std::string(1500, 'x') + "[KEY_B]99";
    Open("{S}\r\n<KEY>\r\n[KEY_A]" + longName + "\r\n" + hidden + "\r\n<LIST>\r\n");
    std::string text;
    ASSERT_TRUE(file_.ReadText("S", "KEY_A", text));
    EXPECT_EQ(text, longName);
    int32_t value = 0;
    EXPECT_FALSE(file_.ReadInt("S", "KEY_B", value));
    ASSERT_TRUE(file_.WriteKey("S", "KEY_A", longName + "m", true));
    ASSERT_TRUE(file_.ReadText("S", "KEY_A", text));
    EXPECT_EQ(text, longName + "m");
}

TEST_F(SettingsFileTest, HexWordsTakeOnlyCompleteGroups) {
    Open("{S}\r\n[FULL]0000000100000002\r\n[SHORT]00FF0000123\r\n[MANY]" +
         std::string(40 * 8, '1') + "\r\n");
    // 7 is neither a default nor a value in the file, so a word that was not assigned would show.
    uint32_t first = 7, second = 7, third = 7;
    HexWordBinding words;
    // Bind takes the index of the word, its target and the default used when the text has no
    // complete group of eight digits there. "00FF0000123" fills word 0 and leaves three digits
    // over, so word 1 becomes 22.
    words.Bind(0, first, 11);
    words.Bind(1, second, 22);
    words.Bind(2, third, 33);
    ASSERT_TRUE(file_.ReadHexWords("S", "FULL", words));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(third, 33u);
    ASSERT_TRUE(file_.ReadHexWords("S", "SHORT", words));
    EXPECT_EQ(first, 0x00FF0000u);
    EXPECT_EQ(second, 22u);
    ASSERT_TRUE(file_.ReadHexWords("S", "MANY", words));
    EXPECT_EQ(third, 0x11111111u);
    EXPECT_FALSE(file_.ReadHexWords("S", "NONE", words));
    // The read fails for an unknown key, yet the bound words are set to their defaults.
    EXPECT_EQ(first, 11u);
}

TEST_F(SettingsFileTest, HexWordsAreWrittenAsThirtyTwoUpperCaseWords) {
    Open("{S}\r\n<KEY>\r\n<LIST>\r\n");
    uint32_t colour = 0x00ABCDEF;
    HexWordBinding words;
    // Words without a binding are written as zero: one before this word and thirty after it.
    words.Bind(1, colour, 0);
    ASSERT_TRUE(file_.WriteHexWords("S", "W", words));
    EXPECT_EQ(Bytes(), "{S}\r\n<KEY>\r\n[W]00000000"
                       "00ABCDEF" +
                           std::string(30 * 8, '0') + "\r\n<LIST>\r\n");
}

TEST_F(SettingsFileTest, PlacementsRoundTripAndMalformedOnesAreMissing) {
    // BAD has ten fields, but the last one lacks its closing slash.
    Open("{S}\r\n<KEY>\r\n[BAD]1/0/10/20/810/620/-1/-1/-8/-8\r\n<LIST>\r\n");
    WindowPlacement placement;
    placement.showCommand = WindowPlacement::kShowMaximized;
    placement.flags = WindowPlacement::kFlagRestoreToMaximized;
    placement.normal = {-5, 20, 810, 620};
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-8, -31};
    ASSERT_TRUE(file_.WritePlacement("S", "GOOD", placement));
    std::string text;
    ASSERT_TRUE(file_.ReadText("S", "GOOD", text));
    // The order is show command, flags, the four edges of the normal rectangle, then the minimum
    // and maximum positions.
    EXPECT_EQ(text, "3/2/-5/20/810/620/-1/-1/-8/-31/");
    WindowPlacement read;
    ASSERT_TRUE(file_.ReadPlacement("S", "GOOD", read));
    EXPECT_EQ(read, placement);
    EXPECT_FALSE(file_.ReadPlacement("S", "BAD", read));
    EXPECT_FALSE(file_.ReadPlacement("S", "NONE", read));
}

TEST(WindowPlacementText, OnlyTenCompleteFieldsAreAccepted) {
    // Among the rejected texts are nine or eleven fields, an empty field, blanks, trailing
    // letters, a sign without digits, a negative show command, and numbers one above the unsigned
    // and signed 32-bit limits.
    const char* malformed[] = {
        "",
        "1/0/10/20/810/620/-1/-1/-8/-8",
        "1/0/10/20/810/620/-1/-1/-8/-8/x",
        "1/0/10/20/810/620/-1/-1/-8/-8/9/",
        "1/0/10/20/810/620/-1/-1/-8/",
        "1/0/10/20/810/620/-1/-1/-8//",
        "-1/0/10/20/810/620/-1/-1/-8/-8/",
        "1/0/1a/20/810/620/-1/-1/-8/-8/",
        "1/0/ 10/20/810/620/-1/-1/-8/-8/",
        "4294967296/0/10/20/810/620/-1/-1/-8/-8/",
        "1/0/2147483648/20/810/620/-1/-1/-8/-8/",
        "1/0/-/20/810/620/-1/-1/-8/-8/",
    };
    for (const char* text : malformed)
        EXPECT_FALSE(ParsePlacement(text).has_value()) << text;
    std::optional<WindowPlacement> extremes =
        ParsePlacement("4294967295/1/-2147483648/2147483647/+3/0/0/0/0/0/");
    ASSERT_TRUE(extremes.has_value());
    EXPECT_EQ(extremes->showCommand, 4294967295u);
    EXPECT_EQ(extremes->normal.left, INT32_MIN);
    EXPECT_EQ(extremes->normal.top, INT32_MAX);
    EXPECT_EQ(extremes->normal.right, 3);
}

TEST_F(SettingsFileTest, AWriteThatCannotGrowTheFileLeavesItAsItWas) {
    const std::string original = "{S}\r\n<KEY>\r\n[A]1\r\n<LIST>\r\n";
    Open(original);
    bool written = true;
    {
        // The block lifts the limit before the checks run. A value of 4000 bytes cannot fit below
        // 1024, so the file has no room to grow.
        FileSizeLimit limit(1024);
        written = file_.WriteKey("S", "A", std::string(4000, 'v'), true);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(Bytes(), original);
}

TEST_F(SettingsFileTest, ClosingCutsNothing) {
    const std::string original = "{S}\r\n<KEY>\r\n[A]1\r\n<LIST>\r\n";
    {
        CSettingsFile file;
        WriteBytes(path_, original);
        ASSERT_TRUE(file.Open(path_));
        // Leaves the read position behind the header, in the middle of the file; closing must not
        // cut the file there.
        ASSERT_TRUE(file.FindSection("S"));
    }
    EXPECT_EQ(Bytes(), original);
}

} // namespace
