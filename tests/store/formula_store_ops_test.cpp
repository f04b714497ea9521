/*
 * Checks the operations on a formula store, each of which takes the path, does its whole work on
 * the file and returns a StoreStatus. The fixture gives each of its tests a new folder with a
 * store holding just the header, so no test depends on another. Most checks compare complete file
 * contents, which also catches damage to neighbouring records. The later tests cover start-up,
 * where the stores are created, and CalcFileState, which carries their paths and the formula in
 * use.
 */
#include "store/formula_store_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/file_handle.h"
#include "store/settings_keys.h"
#include "store/store_records.h"
#include "store_test_files.h"

namespace {

using Names = std::vector<std::string>;

const std::string kHeader(kStoreHeader);

// Spells out the record format by hand instead of calling EncodeRecord, so a fault in the encoder
// cannot hide itself. It takes the text as stored: for an empty formula the caller passes " ".
std::string Record(std::string_view name, std::string_view storedText) {
    return "\xB6" + std::string(name) + "\xE6" + std::string(storedText);
}

class FormulaStoreOpsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateFormulaStore(path_, false)); }
    Names ListNames() {
        Names names;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_EQ(ListFormulaNames(path_, names), StoreStatus::kOk);
        return names;
    }

    TempFolder folder_;
    std::string path_ = folder_.File("user.file");
};

TEST_F(FormulaStoreOpsTest, SaveAsRefusesANameUsedInAnyLetterCase) {
    ASSERT_EQ(SaveFormulaAs(path_, "test", "1;"), StoreStatus::kOk);
    EXPECT_EQ(SaveFormulaAs(path_, "Test", "2;"), StoreStatus::kNameUsed);
    EXPECT_EQ(SaveFormulaAs(path_, "\xC4pfel", "3;"), StoreStatus::kOk);
    // C4 and E4 are the capital and small form of one Latin-1 letter, so ignoring case must reach
    // beyond ASCII.
    EXPECT_EQ(SaveFormulaAs(path_, "\xE4PFEL", "4;"), StoreStatus::kNameUsed);
    EXPECT_EQ(ListNames(), (Names{"test", "\xC4pfel"}));
}

TEST_F(FormulaStoreOpsTest, RenameComparesNamesExactly) {
    ASSERT_EQ(SaveFormulaAs(path_, "test", "1;"), StoreStatus::kOk);
    ASSERT_EQ(SaveFormulaAs(path_, "other", "2;"), StoreStatus::kOk);
    EXPECT_EQ(RenameFormula(path_, "other", "test"), StoreStatus::kNameUsed);
    // "Test" may stand beside "test" after a rename, though SaveFormulaAs would refuse the same
    // pair.
    EXPECT_EQ(RenameFormula(path_, "other", "Test"), StoreStatus::kOk);
    EXPECT_EQ(RenameFormula(path_, "gone", "new"), StoreStatus::kNotFound);
    EXPECT_EQ(RenameFormula(path_, "Test", "bad\xB6"), StoreStatus::kNameHasDelimiter);
    EXPECT_EQ(ListNames(), (Names{"test", "Test"}));
    std::string text;
    ASSERT_EQ(ReadFormula(path_, "Test", text), StoreStatus::kOk);
    // The text stayed with its record through the rename: "2;" belonged to "other", while "test"
    // holds "1;".
    EXPECT_EQ(text, "2;");
}

TEST_F(FormulaStoreOpsTest, EveryCycleLeavesTheFileHoldingTheNewContent) {
    ASSERT_EQ(SaveFormulaAs(path_, "a", "1;"), StoreStatus::kOk);
    ASSERT_EQ(SaveFormulaAs(path_, "b", ""), StoreStatus::kOk);
    ASSERT_EQ(SaveFormulaAs(path_, "c", "3;"), StoreStatus::kOk);
    EXPECT_EQ(ReadBytes(path_), kHeader + Record("a", "1;") + Record("b", " ") + Record("c", "3;"));
    ASSERT_EQ(ReplaceFormula(path_, "a", "x = 1;\n"), StoreStatus::kOk);
    // The order goes from a b c to b a c, and moving "c" up then gives b c a.
    ASSERT_EQ(MoveFormulaDown(path_, "a"), StoreStatus::kOk);
    ASSERT_EQ(MoveFormulaUp(path_, "c"), StoreStatus::kOk);
    EXPECT_EQ(ReadBytes(path_),
              kHeader + Record("b", " ") + Record("c", "3;") + Record("a", "x = 1;\n"));
    ASSERT_EQ(DeleteFormula(path_, "c"), StoreStatus::kOk);
    EXPECT_EQ(ReadBytes(path_), kHeader + Record("b", " ") + Record("a", "x = 1;\n"));
    EXPECT_EQ(DeleteFormula(path_, "c"), StoreStatus::kNotFound);
    EXPECT_EQ(ReplaceFormula(path_, "c", "1;"), StoreStatus::kNotFound);
    // "b" is already first and "a" last. Such a move reports kOk and changes nothing, whereas an
    // unknown name gives kNotFound.
    EXPECT_EQ(MoveFormulaUp(path_, "b"), StoreStatus::kOk);
    EXPECT_EQ(MoveFormulaDown(path_, "a"), StoreStatus::kOk);
    EXPECT_EQ(ReadBytes(path_), kHeader + Record("b", " ") + Record("a", "x = 1;\n"));
}

TEST_F(FormulaStoreOpsTest, ReadingWritesTheFileBackUnchanged) {
    const std::string original = ReadBytes(TestDataFile("old_format.file"));
    WriteBytes(path_, original);
    EXPECT_EQ(ListNames(), (Names{"ab", "a", "M\xFCnze"}));
    std::string text;
    EXPECT_EQ(ReadFormula(path_, "ab", text), StoreStatus::kOk);
    EXPECT_EQ(text, "x = 1;\n");
    EXPECT_EQ(ReadFormula(path_, "missing", text), StoreStatus::kNotFound);
    // The text of "ab" from the call before must be gone: a failed read empties the output instead
    // of leaving the old value.
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadBytes(path_), original);
}

TEST_F(FormulaStoreOpsTest, AStoreThatCannotBeOpenedChangesNothing) {
    const std::string missing = folder_.File("missing.file");
    // Filled beforehand to show that the list is cleared even when the store cannot be opened.
    Names names{"stale"};
    EXPECT_EQ(ListFormulaNames(missing, names), StoreStatus::kUnreadable);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(SaveFormulaAs(missing, "a", "1;"), StoreStatus::kUnreadable);
    EXPECT_EQ(DeleteFormula(missing, "a"), StoreStatus::kUnreadable);
    // Saving must not create the store as a side effect; only the start-up functions do that.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(FormulaStoreOpsTest, AWriteThatFailsIsReportedAndLeavesTheFileAsItWas) {
    ASSERT_EQ(SaveFormulaAs(path_, "a", "1;"), StoreStatus::kOk);
    const std::string before = ReadBytes(path_);
    // Declared outside the block so that the limit is gone before the file is read back and
    // compared.
    StoreStatus status = StoreStatus::kOk;
    {
        FileSizeLimit limit(4096);
        status = SaveFormulaAs(path_, "big", std::string(10000, 'y'));
    }
    EXPECT_EQ(status, StoreStatus::kWriteFailed);
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_FALSE(StoreStatusText(status).empty());
}

TEST_F(FormulaStoreOpsTest, StartUpCreatesOnlyMissingStores) {
    const std::string missing = folder_.File("new.file");
    ASSERT_TRUE(EnsureFormulaStore(missing));
    EXPECT_EQ(ReadBytes(missing), kHeader);

    const std::string empty = folder_.File("empty.file");
    // An existing file of zero bytes counts as present. It has no header, yet it is left as it is.
    WriteBytes(empty, "");
    ASSERT_TRUE(EnsureFormulaStore(empty));
    EXPECT_EQ(ReadBytes(empty), "");

    ASSERT_EQ(SaveFormulaAs(path_, "kept", "1;"), StoreStatus::kOk);
    const std::string before = ReadBytes(path_);
    ASSERT_TRUE(EnsureFormulaStore(path_));
    EXPECT_EQ(ReadBytes(path_), before);

    // Something at the path that cannot be read is never replaced.
    const std::string blocked = folder_.File("blocked.file");
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(EnsureFormulaStore(blocked));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

TEST_F(FormulaStoreOpsTest, InitFormulaStoresMakesBothStoresInPortableMode) {
    // Made before the folders are chosen; the expected paths then place both stores inside it.
    std::filesystem::create_directory(folder_.Path() / "Setting");
    const UserFolders folders = ChooseUserFolders({folder_.Path().string(), {}});
    CalcFileState state;
    ASSERT_TRUE(InitFormulaStores(state, folders));
    EXPECT_EQ(state.userFilePath, folder_.File("Setting/user.file"));
    EXPECT_EQ(state.sampleFilePath, folder_.File("Setting/sample.file"));
    EXPECT_EQ(ReadBytes(state.userFilePath), kHeader);
    EXPECT_EQ(ReadBytes(state.sampleFilePath), kHeader);
}

TEST_F(FormulaStoreOpsTest, InitFormulaStoresNeverWritesTheSharedSampleStoreWhenInstalled) {
    UserFolders folders;
    folders.mode = FolderMode::kInstalled;
    // "share" is never created, so the sample store is missing, while "data" is there for the user
    // store.
    folders.dataDir = folder_.File("share");
    folders.storeDir = folder_.File("data");
    std::filesystem::create_directories(folder_.Path() / "data");
    CalcFileState state;
    // False does not mean that nothing was done: the user store has been created all the same, and
    // only the sample store is absent.
    EXPECT_FALSE(InitFormulaStores(state, folders));
    EXPECT_EQ(ReadBytes(state.userFilePath), kHeader);
    EXPECT_FALSE(std::filesystem::exists(state.sampleFilePath));
}

TEST_F(FormulaStoreOpsTest, TheLastFormulaIsReadFromTheStoreOfItsType) {
    CalcFileState state;
    state.userFilePath = path_;
    state.sampleFilePath = folder_.File("sample.file");
    ASSERT_TRUE(CreateFormulaStore(state.sampleFilePath, false));
    ASSERT_EQ(SaveFormulaAs(state.userFilePath, "mine", "1;"), StoreStatus::kOk);
    ASSERT_EQ(SaveFormulaAs(state.sampleFilePath, "demo", "2;"), StoreStatus::kOk);
    std::string text;
    EXPECT_EQ(ReadLastFormula(state, 0, "mine", text), StoreStatus::kOk);
    EXPECT_EQ(text, "1;");
    EXPECT_EQ(ReadLastFormula(state, 1, "demo", text), StoreStatus::kOk);
    EXPECT_EQ(text, "2;");
    // Type 0 selects the user store and 1 the sample store; 7 is treated like 1.
    EXPECT_EQ(ReadLastFormula(state, 7, "demo", text), StoreStatus::kOk);
    // Only the store of the given type is searched, so "demo" is not found although the sample
    // store has it.
    EXPECT_EQ(ReadLastFormula(state, 0, "demo", text), StoreStatus::kNotFound);
    // A negative type selects no store, even for a name that exists in the user store.
    EXPECT_EQ(ReadLastFormula(state, -1, "mine", text), StoreStatus::kNotFound);
    EXPECT_EQ(ReadLastFormula(state, 0, "", text), StoreStatus::kNotFound);
}

TEST(CalcFileState, ResetKeepsThePathsAndModifiedComparesBytes) {
    CalcFileState state;
    state.fileType = CalcFileState::kUserFile;
    state.savedText = "a = 1;\n";
    state.formulaName = "a";
    state.userFilePath = "/u";
    state.sampleFilePath = "/s";
    EXPECT_FALSE(state.IsModified("a = 1;\n"));
    // A single added blank counts as a change; the texts are compared as bytes, without trimming.
    EXPECT_TRUE(state.IsModified("a = 1; \n"));
    // Reset drops the formula in use but keeps both paths, which InitFormulaStores fills in and
    // later reads rely on.
    state.Reset();
    EXPECT_EQ(state.fileType, CalcFileState::kNotBound);
    EXPECT_TRUE(state.savedText.empty());
    EXPECT_TRUE(state.formulaName.empty());
    EXPECT_EQ(state.userFilePath, "/u");
    EXPECT_EQ(state.sampleFilePath, "/s");
}

} // namespace
