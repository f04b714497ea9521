#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/byte_string.h"

// Writes count bytes through writeBlock in blocks of at most blockSize bytes, in order. writeBlock
// returns the number of bytes it wrote, or a negative number on failure; the first block written
// short or failed ends the write with false. A count of 0 or less writes nothing and is true.
using BlockWriter = std::function<int64_t(const char* bytes, int32_t count)>;
bool WriteInBlocks(const char* bytes, int64_t count, int32_t blockSize,
                   const BlockWriter& writeBlock);

// The owner of one open file. Every operation reports failure by its result; a failed Open or
// Create leaves the helper closed. Files are small and read or written whole.
class CFileHandle {
public:
    static constexpr int32_t kWriteBlockSize = 1024;
    enum class Origin { kBegin, kCurrent, kEnd };

    CFileHandle() = default;
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    ~CFileHandle();

    // Opens an existing file, never creating one.
    bool Open(const std::string& path, bool readWrite);
    // Creates the file for reading and writing. With overwrite an existing file is emptied; without
    // it an existing file makes the call fail.
    bool Create(const std::string& path, bool overwrite);
    void Close();

    bool IsOpen() const { return descriptor_ >= 0; }
    const CByteString& Path() const { return path_; }

    // Size in bytes; 0 when closed or unknown.
    int64_t GetSize() const;
    bool Seek(int64_t offset, Origin origin);
    // The current position, or -1 when closed.
    int64_t Position() const;
    // Reads up to count bytes; stops early only at the end of the file.
    bool Read(void* buffer, size_t count, size_t* bytesRead = nullptr);
    bool Write(const void* buffer, int64_t count);
    // Makes the current position the end of the file.
    bool SetEnd();
    // Makes sure the file can grow to size bytes before anything is overwritten, so that a full
    // disk is found before a rewrite starts instead of in its middle. False only when the space is
    // known to be missing; the file keeps its size then.
    bool Reserve(int64_t size);

private:
    int descriptor_ = -1;
    CByteString path_;
};

// Reads the whole open file from its start into contents. False when the file is closed, larger
// than maxBytes, or cannot be read.
bool ReadWholeFile(CFileHandle& file, std::string& contents, int64_t maxBytes);

// The path of a file given relative to folder, for the files beside the executable.
std::string PathBelow(std::string_view folder, std::string_view relativePath);

// The steps of a whole-file replacement, in order. A test may make any one of them fail.
enum class FileStep { kCreateTemporary, kKeepMode, kWrite, kSync, kRename };
// What a step does under a fault plan: proceed, fail (the replacement cleans up and reports the
// failure), or stop dead as a crash would, leaving the temporary file behind.
enum class FileStepAction { kProceed, kFail, kCrash };
using FileFaultPlan = std::function<FileStepAction(FileStep step)>;
// Installs the plan consulted before every step of every replacement (none: all proceed). For
// tests only; not thread-safe.
void SetFileFaultPlan(FileFaultPlan plan);

// Replaces the file at path with bytes as one step that a crash, a full disk or a failed write
// cannot cut: the bytes go to a temporary file in the same folder, which is flushed to the disk
// and renamed over the old file. Until the rename the old file stays whole; a failure removes the
// temporary file and leaves the old one as it was. The new file keeps the old one's permissions.
// A symbolic link at path keeps pointing at the file, which is replaced.
// With mustExist, a missing file is not created (false); without it, a missing file is created
// with the permissions a new file gets, and with replaceExisting false an existing file is kept
// (false), decided at the rename, so two creators never overwrite each other.
struct ReplaceMode {
    bool mustExist = true;
    bool replaceExisting = true;
};
bool ReplaceFileContents(const std::string& path, std::string_view bytes, ReplaceMode mode = {});

// The largest store or settings file read into memory.
inline constexpr int64_t kMaxFileBytes = int64_t{1} << 28;
