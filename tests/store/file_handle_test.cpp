/*
 * Runs CFileHandle and its helpers WriteInBlocks and ReadWholeFile against real files in a
 * temporary folder made anew by each test that needs one. The tests fix when a file may be created
 * or replaced, how the position and the end of the file move, and how writes are cut into blocks.
 * Failed writes are provoked with a full device, a file size limit and a writer that falls short.
 */
#include "store/file_handle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store_test_files.h"

namespace {

TEST(FileHandle, OpenNeverCreatesAFile) {
    TempFolder folder;
    CFileHandle file;
    EXPECT_FALSE(file.Open(folder.File("missing"), true));
    EXPECT_FALSE(file.Open(folder.File("missing"), false));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Path().IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

TEST(FileHandle, CreateWithoutOverwriteKeepsAnExistingFile) {
    TempFolder folder;
    const std::string path = folder.File("data");
    WriteBytes(path, "old");
    CFileHandle file;
    EXPECT_FALSE(file.Create(path, false));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadBytes(path), "old");
    ASSERT_TRUE(file.Create(path, true));
    EXPECT_EQ(file.Path().View(), path);
    EXPECT_EQ(file.GetSize(), 0);
}

TEST(FileHandle, ReadsWritesSeeksAndCutsTheFile) {
    TempFolder folder;
    const std::string path = folder.File("data");
    CFileHandle file;
    ASSERT_TRUE(file.Create(path, false));
    const std::string bytes(2500, 'q');
    ASSERT_TRUE(file.Write(bytes.data(), static_cast<int64_t>(bytes.size())));
    EXPECT_EQ(file.GetSize(), 2500);
    // 500 bytes before the end of 2500 is position 2000, and SetEnd cuts the file there.
    ASSERT_TRUE(file.Seek(-500, CFileHandle::Origin::kEnd));
    ASSERT_TRUE(file.SetEnd());
    EXPECT_EQ(file.GetSize(), 2000);
    ASSERT_TRUE(file.Seek(1990, CFileHandle::Origin::kBegin));
    char buffer[64];
    size_t got = 0;
    // Only 10 bytes remain after position 1990. A read that meets the end of the file still
    // succeeds, so callers must look at the count and not at the result alone.
    ASSERT_TRUE(file.Read(buffer, sizeof buffer, &got));
    EXPECT_EQ(got, 10u);
    EXPECT_TRUE(file.Write(buffer, 0));
    file.Close();
    // A closed handle answers with fixed values, 0 for the size and -1 for the position, instead
    // of failing.
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.Position(), -1);
    EXPECT_EQ(ReadBytes(path).size(), 2000u);
}

TEST(FileHandle, WritesInBlocksOf1024AndStopsAtAShortBlock) {
    std::vector<int32_t> blocks;
    const std::string bytes(2500, 'x');
    auto record = [&](const char*, int32_t count) -> int64_t {
        blocks.push_back(count);
        return count;
    };
    ASSERT_TRUE(WriteInBlocks(bytes.data(), 2500, CFileHandle::kWriteBlockSize, record));
    // 1024 + 1024 + 452 = 2500; the last block carries just the remainder.
    EXPECT_EQ(blocks, (std::vector<int32_t>{1024, 1024, 452}));

    blocks.clear();
    auto shortSecond = [&](const char*, int32_t count) -> int64_t {
        blocks.push_back(count);
        // The count is pushed before the test, so size 2 means the second call. It reports 1023 of
        // 1024 bytes, and no third block may follow.
        return blocks.size() == 2 ? count - 1 : count;
    };
    EXPECT_FALSE(WriteInBlocks(bytes.data(), 2500, CFileHandle::kWriteBlockSize, shortSecond));
    EXPECT_EQ(blocks.size(), 2u);

    blocks.clear();
    EXPECT_TRUE(WriteInBlocks(bytes.data(), 0, CFileHandle::kWriteBlockSize, record));
    EXPECT_TRUE(blocks.empty());
}

TEST(FileHandle, ReportsAWriteThatDoesNotReachTheDevice) {
    CFileHandle file;
    // On Linux /dev/full can be opened for writing but answers each write with "no space left".
    // The error has to show in the result of Write itself, not later at Close.
    if (!file.Open("/dev/full", true))
        GTEST_SKIP() << "/dev/full is not available";
    EXPECT_FALSE(file.Write("abc", 3));
}

TEST(FileHandle, ReserveFailsWhereTheFileCannotGrowAndKeepsItsSize) {
    TempFolder folder;
    const std::string path = folder.File("data");
    WriteBytes(path, std::string(100, 'a'));
    CFileHandle file;
    ASSERT_TRUE(file.Open(path, true));
    // Starts as true, so the check below passes only if Reserve really returned false.
    bool reserved = true;
    {
        // The inner block ends the life of the limit before the assertions and the later Reserve
        // calls run.
        FileSizeLimit limit(4096);
        reserved = file.Reserve(8192);
    }
    EXPECT_FALSE(reserved);
    EXPECT_EQ(file.GetSize(), 100);
    // 50 is less than the present 100 bytes; such a request succeeds as well.
    EXPECT_TRUE(file.Reserve(50));
    EXPECT_TRUE(file.Reserve(200));
}

TEST(FileHandle, ReadWholeFileRefusesFilesAboveTheLimit) {
    TempFolder folder;
    const std::string path = folder.File("data");
    WriteBytes(path, "0123456789");
    CFileHandle file;
    ASSERT_TRUE(file.Open(path, false));
    std::string contents;
    // The limit is inclusive: a file of 10 bytes is refused at 9 and read at 10.
    EXPECT_FALSE(ReadWholeFile(file, contents, 9));
    ASSERT_TRUE(ReadWholeFile(file, contents, 10));
    EXPECT_EQ(contents, "0123456789");
}

TEST(FileHandle, ADirectoryIsNoFile) {
    TempFolder folder;
    CFileHandle file;
    EXPECT_FALSE(file.Open(folder.Path().string(), false));
}

} // namespace
