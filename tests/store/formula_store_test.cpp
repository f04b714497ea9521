/*
 * The tests drive a CFormulaStore over real files in a temporary folder. A test writes raw bytes,
 * loads them, edits records by name, and compares either the contents held in memory, through
 * Content, or the file itself, through Bytes. The expected contents are put together from kHeader
 * and Record, so the store's own writing code plays no part in them. Edits stay in memory until
 * Flush, Close or the destructor writes them, so a test must reach one of these before it looks at
 * Bytes for a change.
 */
#include "store/formula_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/formula_store_ops.h"
#include "store/store_records.h"
#include "store_test_files.h"

namespace {

using Names = std::vector<std::string>;

const std::string kHeader(kStoreHeader);

// Joins the raw parts of a record: 0xB6 opens it, 0xE6 ends the name, and the text has no end mark
// but runs to the next record or the end of the file. Record("a", "1;") gives the five bytes B6 61
// E6 31 3B. Nothing is escaped, so callers pass the text in its stored form.
std::string Record(std::string_view name, std::string_view storedText) {
    return "\xB6" + std::string(name) + "\xE6" + std::string(storedText);
}

// A store file in a temporary folder holding the header and the given records.
class FormulaStoreTest : public ::testing::Test {
protected:
    // Replaces the whole file. An empty argument leaves a store with the header and no records.
    std::string MakeStore(const std::string& records) {
        WriteBytes(path_, kHeader + records);
        return path_;
    }
    // Reads the disk, not the store, so unflushed edits do not show here.
    std::string Bytes() const { return ReadBytes(path_); }

    // Must stay declared before path_, whose initializer calls folder_.File; members are
    // initialized in the order of their declaration.
    TempFolder folder_;
    std::string path_ = folder_.File("user.file");
};

TEST_F(FormulaStoreTest, ANewStoreWithOneRecordHoldsExactlyTheseBytes) {
    ASSERT_TRUE(CreateFormulaStore(path_, false));
    // The header is spelled out instead of using kHeader, so that a change to the constant itself
    // fails here.
    EXPECT_EQ(Bytes(), "do not modify the file manually\r\n\r\n");
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    ASSERT_EQ(store.AppendRecord("a", "1+1;"), StoreStatus::kOk);
    ASSERT_TRUE(store.Flush());
    // The literal is split after each delimiter because a hex escape takes in every hex digit that
    // follows: "\xB6a" would be one escape, not 0xB6 and then "a".
    EXPECT_EQ(Bytes(), "do not modify the file manually\r\n\r\n\xB6"
                       "a\xE6"
                       "1+1;");
}

TEST_F(FormulaStoreTest, ANameIsNeverConfusedWithALongerOne) {
    // The longer name comes first, so a lookup that matched only the start of a name would return
    // "first" for "a".
    MakeStore(Record("ab", "first") + Record("a", "second"));
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    std::string text;
    ASSERT_TRUE(store.FindText("a", text));
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(store.FindText("b", text));
    EXPECT_FALSE(store.FindText("abc", text));
    // Names come in file order, not sorted.
    EXPECT_EQ(store.Names(), (Names{"ab", "a"}));
}

TEST_F(FormulaStoreTest, TheFirstOfTwoEqualNamesWins) {
    MakeStore(Record("x", "one") + Record("x", "two"));
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    std::string text;
    ASSERT_TRUE(store.FindText("x", text));
    EXPECT_EQ(text, "one");
    // Only the first "x" is renamed. The second stays where it is and becomes the one that the
    // name "x" finds.
    ASSERT_EQ(store.RenameRecord("x", "y"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), kHeader + Record("y", "one") + Record("x", "two"));
}

TEST_F(FormulaStoreTest, RenameKeepsTheTextAndDeleteRemovesTheWholeRecord) {
    MakeStore(Record("a", "1;") + Record("b", "2;") + Record("c", "3;"));
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    ASSERT_EQ(store.RenameRecord("b", "renamed"), StoreStatus::kOk);
    // The rename has already made the contents six bytes longer, so this delete and the comparison
    // below also show that records are located correctly after an earlier edit.
    ASSERT_EQ(store.DeleteRecord("a"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), kHeader + Record("renamed", "2;") + Record("c", "3;"));
    EXPECT_EQ(store.DeleteRecord("a"), StoreStatus::kNotFound);
    EXPECT_EQ(store.RenameRecord("a", "z"), StoreStatus::kNotFound);
}

TEST_F(FormulaStoreTest, DeletingTheOnlyRecordLeavesTheHeaderAlone) {
    MakeStore(Record("only", "1;"));
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    ASSERT_EQ(store.DeleteRecord("only"), StoreStatus::kOk);
    ASSERT_TRUE(store.Close());
    EXPECT_EQ(Bytes(), kHeader);
}

TEST_F(FormulaStoreTest, MovesSwapNeighboursAndDoNothingAtTheEnds) {
    const std::string a = Record("a", "1;\n"), b = Record("b", "2;\n"), c = Record("c", "3;\n");
    MakeStore(a + b + c);
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    // A move past either end is a success that changes nothing; kNotFound is kept for a name that
    // is not there.
    EXPECT_EQ(store.MoveRecordUp("a"), StoreStatus::kOk);
    EXPECT_EQ(store.MoveRecordDown("c"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), kHeader + a + b + c);
    // The order goes from a b c to a c b, and the move of "a" below then gives c a b.
    ASSERT_EQ(store.MoveRecordUp("c"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), kHeader + a + c + b);
    ASSERT_EQ(store.MoveRecordDown("a"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), kHeader + c + a + b);
    EXPECT_EQ(store.MoveRecordUp("missing"), StoreStatus::kNotFound);
}

TEST_F(FormulaStoreTest, AnEmptyTextIsStoredAsOneBlank) {
    MakeStore("");
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    ASSERT_EQ(store.AppendRecord("empty", ""), StoreStatus::kOk);
    // A second record after the blank one shows that the blank text still ends where the next
    // record starts.
    ASSERT_EQ(store.AppendRecord("next", "2;"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), kHeader + Record("empty", " ") + Record("next", "2;"));
    ASSERT_EQ(store.ReplaceText("next", ""), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), kHeader + Record("empty", " ") + Record("next", " "));
}

TEST_F(FormulaStoreTest, ReplaceTextRunsToTheNextRecord) {
    MakeStore(Record("a", "1;") + Record("b", "2;"));
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    // Line ends inside a text do not end the record. The new text has 15 bytes instead of 2, so
    // "b" has to shift and still come out whole.
    ASSERT_EQ(store.ReplaceText("a", "x = 10;\ny = x;\n"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(),
              kHeader + Record("a", "x = 10;\ny = x;\n") + Record("b", "2;"));
}

TEST_F(FormulaStoreTest, NamesThatWouldBreakTheRecordsAreRefused) {
    MakeStore(Record("a", "1;"));
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    EXPECT_EQ(store.AppendRecord("", "1;"), StoreStatus::kNameEmpty);
    // A 0xB6 in a name would open another record and a 0xE6 would end the name early: "caf\xE6"
    // would read back as "caf", with the second 0xE6 at the start of its text.
    EXPECT_EQ(store.AppendRecord("pi\xB6"
                                 "card",
                                 "1;"),
              StoreStatus::kNameHasDelimiter);
    EXPECT_EQ(store.AppendRecord("caf\xE6", "1;"), StoreStatus::kNameHasDelimiter);
    EXPECT_EQ(store.RenameRecord("a", "\xE6"), StoreStatus::kNameHasDelimiter);
    EXPECT_EQ(store.RenameRecord("a", ""), StoreStatus::kNameEmpty);
    // None of the refused calls above may have changed the contents.
    EXPECT_EQ(store.Content().View(), kHeader + Record("a", "1;"));
    EXPECT_FALSE(StoreStatusText(StoreStatus::kNameHasDelimiter).empty());
}

// Texts holding the delimiter bytes anywhere come back exactly as saved, and leave the records
// around them intact.
TEST_F(FormulaStoreTest, TextsWithDelimiterBytesComeBackUnchanged) {
    // The delimiters stand alone, in both orders, at the start, middle and end, and in runs. The
    // last text gives its length, 8, because a string built from a plain literal would stop at the
    // NUL.
    const std::vector<std::string> texts = {
        "\xB6",
        "\xE6",
        "\xB6\xE6",
        "\xE6\xB6",
        "a\xB6",
        "\xB6"
        "b",
        "x\xB6\xB6\xB6y",
        "\xB6\xE6\xE6",
        "text: \xB6 Absatz, \xE6 ligature;\n",
        std::string("nul\0byte", 8),
    };
    MakeStore("");
    {
        CFormulaStore store;
        ASSERT_TRUE(store.Load(path_));
        for (size_t index = 0; index < texts.size(); ++index) {
            ASSERT_EQ(store.AppendRecord("t" + std::to_string(index), texts[index]),
                      StoreStatus::kOk);
            // A plain record after each text shows whether an escaped text that ends in a
            // delimiter runs on into its neighbour.
            ASSERT_EQ(store.AppendRecord("after" + std::to_string(index), "1;"), StoreStatus::kOk);
        }
        ASSERT_TRUE(store.Close());
    }
    // A new object has to decode the texts from the bytes on disk, not from anything the first one
    // held.
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    // Ten texts and ten plain records make 20 names; a delimiter left bare in a text could open a
    // false record and change the count.
    EXPECT_EQ(store.Names().size(), texts.size() * 2);
    for (size_t index = 0; index < texts.size(); ++index) {
        std::string text;
        ASSERT_TRUE(store.FindText("t" + std::to_string(index), text)) << index;
        EXPECT_EQ(text, texts[index]) << index;
        ASSERT_TRUE(store.FindText("after" + std::to_string(index), text)) << index;
        EXPECT_EQ(text, "1;");
    }
    // A moved or renamed record keeps its escaped text.
    ASSERT_EQ(store.MoveRecordDown("t0"), StoreStatus::kOk);
    // "t4" is the text "a\xB6", which ends in a delimiter.
    ASSERT_EQ(store.RenameRecord("t4", "renamed"), StoreStatus::kOk);
    std::string text;
    ASSERT_TRUE(store.FindText("t0", text));
    EXPECT_EQ(text, "\xB6");
    ASSERT_TRUE(store.FindText("renamed", text));
    EXPECT_EQ(text, "a\xB6");
}

TEST_F(FormulaStoreTest, AnOldFileReadsAsBeforeAndIsWrittenBackUnchanged) {
    const std::string original = ReadBytes(TestDataFile("old_format.file"));
    ASSERT_FALSE(original.empty());
    WriteBytes(path_, original);
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    EXPECT_EQ(store.Names(), (Names{"ab", "a", "M\xFCnze"}));
    std::string text;
    ASSERT_TRUE(store.FindText("a", text));
    // A bare 0xE6 inside a text of the old file is read as itself, since only the first one after
    // the 0xB6 ends the name.
    EXPECT_EQ(text, "text: caf\xE6 \xE6 na\xEFve;\n");
    ASSERT_TRUE(store.FindText("M\xFCnze", text));
    EXPECT_EQ(text, "y = 2;\n// \xE6\xE6 end\n");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Bytes(), original);
}

TEST_F(FormulaStoreTest, MalformedRecordsAreKeptButNotListed) {
    // A record without its 0xE6, then one whose name runs to the end of the file.
    const std::string contents =
        kHeader + Record("a", "1;") + "\xB6no end" + Record("b", "2;") + "\xB6tail";
    WriteBytes(path_, contents);
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    // "no end" meets the next 0xB6 before any 0xE6, so it has no complete name and is left out of
    // the list.
    EXPECT_EQ(store.Names(), (Names{"a", "b"}));
    // The neighbour above "b" is the malformed record, so the move reports success and leaves
    // every byte in place.
    EXPECT_EQ(store.MoveRecordUp("b"), StoreStatus::kOk);
    EXPECT_EQ(store.Content().View(), contents);
    // The 0xB6 of the new record ends the unfinished "tail", which stays unlisted and does not
    // absorb "c".
    ASSERT_EQ(store.AppendRecord("c", "3;"), StoreStatus::kOk);
    EXPECT_EQ(store.Names(), (Names{"a", "b", "c"}));
    std::string text;
    ASSERT_TRUE(store.FindText("c", text));
    EXPECT_EQ(text, "3;");
}

TEST_F(FormulaStoreTest, LoadOfTheOpenPathKeepsUnflushedChanges) {
    MakeStore("");
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    ASSERT_EQ(store.AppendRecord("a", "1;"), StoreStatus::kOk);
    // Loading the path that is already open neither rereads the file, which would lose "a", nor
    // writes it, as the bytes below show.
    ASSERT_TRUE(store.Load(path_));
    EXPECT_EQ(store.Names(), (Names{"a"}));
    EXPECT_EQ(Bytes(), kHeader);
}

TEST_F(FormulaStoreTest, DestructionFlushesChanges) {
    MakeStore("");
    {
        CFormulaStore store;
        ASSERT_TRUE(store.Load(path_));
        ASSERT_EQ(store.AppendRecord("a", "1;"), StoreStatus::kOk);
    }
    EXPECT_EQ(Bytes(), kHeader + Record("a", "1;"));
}

TEST_F(FormulaStoreTest, AMissingFileDoesNotLoad) {
    CFormulaStore store;
    EXPECT_FALSE(store.Load(folder_.File("missing.file")));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Flush());
}

TEST_F(FormulaStoreTest, AReadOnlyFileLoadsButIsNotWritten) {
    MakeStore(Record("a", "1;"));
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    // Some accounts, such as root, can write despite the permission bits. The file is then not
    // read-only for this process and the test has nothing to check.
    CFileHandle probe;
    if (probe.Open(path_, true))
        GTEST_SKIP() << "file permissions do not apply to this user";
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    EXPECT_FALSE(store.IsWritable());
    EXPECT_EQ(store.Names(), (Names{"a"}));
    EXPECT_FALSE(store.Flush());
}

TEST_F(FormulaStoreTest, AFailedFlushLeavesTheFileAsItWas) {
    MakeStore(Record("a", "1;"));
    const std::string before = Bytes();
    CFormulaStore store;
    ASSERT_TRUE(store.Load(path_));
    // The text alone is larger than the 8192 bytes allowed below, so the flush cannot finish.
    ASSERT_EQ(store.AppendRecord("big", std::string(20000, 'x')), StoreStatus::kOk);
    bool flushed = true;
    {
        // The limit lasts only for this block, and the result is checked after it has gone.
        FileSizeLimit limit(8192);
        flushed = store.Flush();
    }
    EXPECT_FALSE(flushed);
    // Drops the record that could not be written, so the store has no pending change left when it
    // is destroyed.
    store.Discard();
    EXPECT_EQ(Bytes(), before);
}

} // namespace
