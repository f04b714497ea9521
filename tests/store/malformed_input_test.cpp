// Random bytes as store and settings files: every operation copes without a crash, the store
// operations change exactly the record they name, and what is written afterwards reads back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "store/formula_store.h"
#include "store/formula_store_ops.h"
#include "store/main_settings.h"
#include "store/store_records.h"
#include "store_test_files.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Bytes weighted towards those that carry structure, with whole fragments of real files spliced in.
std::string RandomFile(std::mt19937& random, size_t maxSize) {
    static const std::string kBytes = "\xB6\xE6{}[]<>\r\n /\0aSEC_TMAINKY";
    // Whole marks and keys would rarely arise from single bytes. The last two fragments are edge
    // cases of the record format: a record with an empty name, and a start byte directly followed
    // by another.
    static const std::vector<std::string> kFragments = {
        std::string(kStoreHeader),
        "{SECT_MAIN}\r\n",
        "{SECT_GLOBLE}\r\n",
        "<KEY>\r\n",
        "<LIST>\r\n",
        "[KEY_SYSBITS]",
        "[KEY_MAINBOOLS]",
        "[KEY_WNDPLACE]1/0/1/2/3/4/5/6/7/8/",
        "[KEY_MAINCLRS]0000FF00",
        "[KEY_SECTNAME]",
        "\xB6"
        "name\xE6",
        "\xB6\xE6",
        "\xB6\xB6",
    };
    std::uniform_int_distribution<size_t> size(0, maxSize);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string file;
    // The target size is drawn once, and 0 gives an empty file. A fragment added last can carry
    // the result a little past maxSize.
    for (size_t target = size(random); file.size() < target;) {
        // Of ten equally likely choices, one adds a fragment, five take a byte from kBytes and
        // four take any byte value.
        int choice = kind(random);
        if (choice == 0) {
            file += kFragments[static_cast<size_t>(anyByte(random)) % kFragments.size()];
        } else if (choice < 6) {
            file +=
                kBytes[static_cast<size_t>(anyByte(random)) % (kBytes.size() + 1) % kBytes.size()];
        } else {
            file += static_cast<char>(anyByte(random));
        }
    }
    return file;
}

// Every listed record with its own text, read from the contents rather than through lookups.
Records ListRecords(const CFormulaStore& store) {
    Records records;
    std::string_view contents = store.Content().View();
    // A record is located within the contents, so the same view has to be passed to Name and
    // StoredText. The results are copied into strings and stay valid after later edits of the
    // store.
    for (const StoreRecord& record : WalkRecords(contents)) {
        if (record.IsListed())
            records.emplace_back(record.Name(contents),
                                 DecodeRecordText(record.StoredText(contents)));
    }
    return records;
}

// Follows the store's rule that the first of equal names wins. Returns records.size() when the
// name is missing, so callers that use the result as an index must pass a name from the list.
size_t FirstIndex(const Records& records, const std::string& name) {
    for (size_t index = 0; index < records.size(); ++index)
        if (records[index].first == name)
            return index;
    return records.size();
}

// The store lists exactly the expected records, and a lookup finds the first of each name.
void ExpectRecords(const Records& expected, const CFormulaStore& store) {
    // Compares order and duplicates as well as names and texts.
    EXPECT_EQ(ListRecords(store), expected);
    for (const auto& [name, text] : expected) {
        std::string found;
        ASSERT_TRUE(store.FindText(name, found));
        // With the records x = "one" and x = "two", both passes of the loop look up "x" and must
        // find "one".
        EXPECT_EQ(found, expected[FirstIndex(expected, name)].second);
    }
}

// One random edit applied to both the store and the list it should show afterwards.
void RandomEdit(std::mt19937& random, CFormulaStore& store, Records& model, int step) {
    std::uniform_int_distribution<int> kind(0, 5);
    std::string text = RandomFile(random, 40);
    // The store keeps an empty text as one blank, so the list has to expect the same.
    const std::string stored = text.empty() ? " " : text;
    // Appends when there is nothing to edit, and otherwise one time in six.
    if (model.empty() || kind(random) == 0) {
        // The step number keeps names apart within a round. The byte 0xA7 lies outside ASCII but
        // is not a delimiter, so the name is accepted.
        std::string name = "new \xA7" + std::to_string(step);
        ASSERT_EQ(store.AppendRecord(name, text), StoreStatus::kOk);
        model.emplace_back(name, stored);
        return;
    }
    const std::string name = model[static_cast<size_t>(random()) % model.size()].first;
    // With duplicate names, the record picked may not be the one the store changes. The edit
    // affects the first of that name, so the list must change there too.
    const size_t index = FirstIndex(model, name);
    const std::string newName = "renamed " + std::to_string(step);
    // A new draw: 1, 2 and 3 each select one edit, while 0, 4 and 5 all lead to a move, which
    // makes up half of the edits here.
    switch (kind(random)) {
    case 1:
        ASSERT_EQ(store.RenameRecord(name, newName), StoreStatus::kOk);
        model[index].first = newName;
        break;
    case 2:
        ASSERT_EQ(store.DeleteRecord(name), StoreStatus::kOk);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        break;
    case 3:
        ASSERT_EQ(store.ReplaceText(name, text), StoreStatus::kOk);
        model[index].second = stored;
        break;
    default: {
        // A move swaps two listed neighbours or, next to a malformed record, changes nothing.
        bool up = kind(random) % 2 == 0;
        ASSERT_EQ(up ? store.MoveRecordUp(name) : store.MoveRecordDown(name), StoreStatus::kOk);
        Records swapped = model;
        if (up && index > 0)
            std::swap(swapped[index], swapped[index - 1]);
        if (!up && index + 1 < model.size())
            std::swap(swapped[index], swapped[index + 1]);
        Records actual = ListRecords(store);
        // The list does not show where malformed records lie, so both outcomes are accepted. At
        // the ends the two are equal and only an unchanged order passes.
        EXPECT_TRUE(actual == model || actual == swapped);
        // Takes over the order found, so that the next steps start from what the store really
        // holds.
        model = actual;
        break;
    }
    }
}

TEST(MalformedInput, RandomStoreFilesKeepEveryRecordTheyShow) {
    TempFolder folder;
    const std::string path = folder.File("random.file");
    // A fixed seed makes the run repeatable, though distributions may give different values under
    // another standard library.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        WriteBytes(path, RandomFile(random, 3000));
        Records model;
        {
            CFormulaStore store;
            // Loading must succeed for any bytes, including an empty file or one without the
            // header.
            ASSERT_TRUE(store.Load(path));
            // The starting list is what the store itself shows for the random bytes; from here on,
            // each edit is applied to both.
            model = ListRecords(store);
            for (int step = 0; step < 12; ++step) {
                RandomEdit(random, store, model, step);
                ExpectRecords(model, store);
            }
            // Closing explicitly lets the test check the result of the write before a new object
            // reads the file.
            ASSERT_TRUE(store.Close());
        }
        CFormulaStore reloaded;
        ASSERT_TRUE(reloaded.Load(path));
        ExpectRecords(model, reloaded);
        // This object lives to the end of the round, while the calls below change the same file by
        // its path, so it must not hold on to anything it might write.
        reloaded.Discard();

        const std::string text = RandomFile(random, 200);
        const std::string name = "saved " + std::to_string(round);
        ASSERT_EQ(SaveFormulaAs(path, name, text), StoreStatus::kOk);
        std::string readBack;
        ASSERT_EQ(ReadFormula(path, name, readBack), StoreStatus::kOk);
        EXPECT_EQ(readBack, text.empty() ? " " : text);
        // A failed EXPECT does not stop the loop, and a failed ASSERT in a helper only leaves that
        // helper. This check ends the test and names the round.
        if (HasFailure())
            FAIL() << "round " << round;
    }
}

TEST(MalformedInput, RandomSettingsFilesReadAndThenReadBackWhatWasWritten) {
    TempFolder folder;
    const std::string path = folder.File("random.set");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 300; ++round) {
        WriteBytes(path, RandomFile(random, 3000));
        {
            CSettingsFile file;
            ASSERT_TRUE(file.Open(path));
            CalcSettings settings;
            EditorColours colours;
            LastFormulaRef last;
            ReadStartupSettings(file, settings, colours, last);
            WindowPlacement ignored;
            // The result is not checked, since the random bytes may or may not hold a valid
            // placement.
            ReadMainPlacement(file, ignored);
            // Must succeed for any bytes, because the startup read adds the section when it is
            // missing.
            ASSERT_TRUE(file.FindSection("SECT_MAIN"));
            std::string line;
            // The file has little more than 3000 bytes, so reading 4000 lines would mean that
            // calls succeed without moving forward.
            for (size_t lines = 0; file.ReadSettingLine(line); ++lines)
                ASSERT_LT(lines, 4000u);
        }

        CalcSettings settings;
        // The values stay within what the reader accepts, 0 to 51 here and 0 to 19 for the
        // fineness. Anything outside would come back as the default and not as written.
        settings.systemBitsIndex = anyByte(random) % 52;
        settings.floatPrecision = anyByte(random);
        settings.calcHeightCmd = 32806u + static_cast<uint32_t>(anyByte(random) % 7);
        settings.locusFineness = anyByte(random) % 20;
        uint32_t mask = static_cast<uint32_t>(anyByte(random)) & 63U;
        settings.showSign = mask & 1;
        settings.positionLine = mask & 2;
        settings.blackOutput = mask & 4;
        settings.alwaysOnTop = mask & 8;
        settings.formulaBreak = mask & 16;
        settings.breakText = mask & 32;
        EditorColours colours;
        for (uint32_t& word : colours.words)
            word = static_cast<uint32_t>(random()) & 0xFFFFFFu;
        CalcFileState state;
        // Gives -1, 0 or 1.
        state.fileType = anyByte(random) % 3 - 1;
        // Without CR, the name cannot contain the CR LF that ends a line, which would cut it
        // short. A lone LF may stay, as it ends no line.
        for (char byte : RandomFile(random, 60))
            if (byte != '\r')
                state.formulaName += byte;
        WindowPlacement placement;
        // The left edge runs from -128 to 127, so negative coordinates are covered too.
        placement.normal = {anyByte(random) - 128, anyByte(random), 900, 700};
        {
            CSettingsFile file;
            ASSERT_TRUE(file.Open(path));
            // The sections exist since the read above, so the write must succeed whatever else the
            // file holds.
            ASSERT_TRUE(WriteExitSettings(file, settings, colours, state, placement)) << round;
        }
        CSettingsFile file;
        ASSERT_TRUE(file.Open(path));
        CalcSettings read;
        EditorColours readColours;
        LastFormulaRef last;
        ReadStartupSettings(file, read, readColours, last);
        EXPECT_EQ(read.systemBitsIndex, settings.systemBitsIndex);
        EXPECT_EQ(read.floatPrecision, settings.floatPrecision);
        EXPECT_EQ(read.calcHeightCmd, settings.calcHeightCmd);
        EXPECT_EQ(read.locusFineness, settings.locusFineness);
        EXPECT_EQ(read.showSign, settings.showSign);
        EXPECT_EQ(read.breakText, settings.breakText);
        EXPECT_EQ(read.alwaysOnTop, settings.alwaysOnTop);
        EXPECT_EQ(readColours, colours);
        EXPECT_EQ(last.fileType, state.fileType);
        EXPECT_EQ(last.name, state.formulaName);
        WindowPlacement readPlacement;
        // Unlike the first read, this one must succeed, because a placement has just been written.
        ASSERT_TRUE(ReadMainPlacement(file, readPlacement));
        EXPECT_EQ(readPlacement, placement);
        if (HasFailure())
            FAIL() << "round " << round;
    }
}

} // namespace
