// Whole-file replacement under injected failures, and the store lock between two processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/file_handle.h"
#include "store/file_lock.h"
#include "store/formula_store_ops.h"
#include "store/main_settings.h"
#include "store/settings_file.h"
#include "store/store_records.h"
#include "store_test_files.h"

namespace {

// Counts the steps of every replacement and applies one action at one step.
class FaultPlan {
public:
    // Steps count from 0 across all replacements made while the plan lives. With failAt at -1 no
    // step matches, so the plan only counts.
    FaultPlan(int failAt, FileStepAction action) {
        SetFileFaultPlan([this, failAt, action](FileStep) {
            return steps_++ == failAt ? action : FileStepAction::kProceed;
        });
    }
    // The installed function holds this object's address, so it must be removed before the object
    // goes. For the same reason the plan cannot be copied.
    ~FaultPlan() { SetFileFaultPlan({}); }
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;
    int Steps() const { return steps_; }

private:
    int steps_ = 0;
};

// Temporary files a replacement left beside its file.
int Leftovers(const TempFolder& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        count += entry.path().filename().string().find(".new-") != std::string::npos;
    return count;
}

// One byte opens the name and another opens the text; a record has no end mark of its own. Tests
// use this to build the exact bytes they expect in the file.
std::string Record(std::string_view name, std::string_view text) {
    return "\xB6" + std::string(name) + "\xE6" + std::string(text);
}

// A store of several blocks, so that a write fails between blocks as well as at the first.
std::string LargeStore() {
    return std::string(kStoreHeader) + Record("first", std::string(1500, 'f')) +
           Record("second", std::string(2000, 's')) + Record("third", "3;");
}

struct Operation {
    const char* name;
    std::function<bool(const std::string& path)> run; // true when it reports success
};

const Operation kStoreOperations[] = {
    {"save",
     [](const std::string& p) { return SaveFormulaAs(p, "new", "4;") == StoreStatus::kOk; }},
    {"replace",
     [](const std::string& p) { return ReplaceFormula(p, "third", "5;") == StoreStatus::kOk; }},
    {"rename",
     [](const std::string& p) { return RenameFormula(p, "second", "2nd") == StoreStatus::kOk; }},
    {"delete", [](const std::string& p) { return DeleteFormula(p, "first") == StoreStatus::kOk; }},
    {"move", [](const std::string& p) { return MoveFormulaUp(p, "third") == StoreStatus::kOk; }},
    {"settings",
     [](const std::string& p) {
         // The file object lives only inside this call, so it is gone before the test reads the
         // bytes back.
         CSettingsFile file;
         CalcSettings settings;
         settings.systemBitsIndex = 6;
         return file.Open(p) &&
                WriteExitSettings(file, settings, EditorColours{}, CalcFileState{}, {});
     }},
};

std::string StartContents(const Operation& operation) {
    // The view makes this a comparison of characters; comparing the two pointers would depend on
    // where the literals are stored.
    if (std::string_view(operation.name) != "settings")
        return LargeStore();
    return "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_NOTE]" + std::string(3000, 'n') + "\r\n<LIST>\r\n";
}

// The file holds the old contents after a failure at any step and the new contents after a run
// without one; a crash leaves only its temporary file beside them, which the next run ignores.
TEST(AtomicReplace, EveryStepOfEveryWriteLeavesTheOldOrTheNewFile) {
    for (const Operation& operation : kStoreOperations) {
        SCOPED_TRACE(operation.name);
        TempFolder folder;
        const std::string path = folder.File("user.file");
        const std::string old = StartContents(operation);
        WriteBytes(path, old);
        ::chmod(path.c_str(), 0640);
        int steps = 0;
        {
            // A first run without faults finds out how many steps this operation takes, so the
            // loops below reach each of them even when an operation gains or loses a step. Its
            // result is also the reference for the new contents.
            FaultPlan counting(-1, FileStepAction::kProceed);
            ASSERT_TRUE(operation.run(path));
            steps = counting.Steps();
        }
        const std::string changed = ReadBytes(path);
        ASSERT_NE(changed, old);
        ASSERT_GE(steps, 7) << "creating, mode, three blocks, flush, rename";
        // The order matters: a crash leaves its temporary file in the folder, so the count of
        // leftovers holds only while the failures run first.
        for (FileStepAction action : {FileStepAction::kFail, FileStepAction::kCrash}) {
            for (int step = 0; step < steps; ++step) {
                SCOPED_TRACE(step);
                WriteBytes(path, old);
                {
                    // The plan ends with this block, so the file is read and written again without
                    // it.
                    FaultPlan fault(step, action);
                    EXPECT_FALSE(operation.run(path));
                }
                EXPECT_EQ(ReadBytes(path), old);
                if (action == FileStepAction::kFail) {
                    EXPECT_EQ(Leftovers(folder), 0);
                }
            }
        }
        // Runs with the files of the crashed attempts still in the folder, and must give the same
        // bytes as the first run.
        ASSERT_TRUE(operation.run(path));
        EXPECT_EQ(ReadBytes(path), changed);
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // The mode was set once, before the first replacement. Since a replacement puts a new file
        // in place of the old one, finding 0640 here shows that the mode was carried over.
        EXPECT_EQ(status.st_mode & 0777, 0640u);
    }
}

TEST(AtomicReplace, AFailedCreationLeavesNoFile) {
    TempFolder folder;
    const std::string path = folder.File("user.file");
    for (int step = 0; step < 4; ++step) {
        FaultPlan fault(step, FileStepAction::kFail);
        EXPECT_FALSE(EnsureFormulaStore(path));
        EXPECT_FALSE(std::filesystem::exists(path)) << step;
    }
    {
        // Here no step is told to fail; the size limit of zero stops the write itself. The block
        // ends the limit before the creation below, which has to succeed.
        FileSizeLimit full(0);
        EXPECT_FALSE(EnsureFormulaStore(path));
    }
    EXPECT_EQ(Leftovers(folder), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(EnsureFormulaStore(path));
    EXPECT_EQ(ReadBytes(path), kStoreHeader);
}

TEST(AtomicReplace, ExistingFilesAreKeptOrReplacedAsAsked) {
    TempFolder folder;
    const std::string path = folder.File("data");
    // By default the file must exist, so replacing an absent one is refused and does not create
    // it. The two calls after this turn both defaults round: the first creates the file, the
    // second finds it there and leaves it alone.
    EXPECT_FALSE(ReplaceFileContents(path, "x"));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(ReplaceFileContents(path, "one", {.mustExist = false, .replaceExisting = false}));
    EXPECT_FALSE(ReplaceFileContents(path, "two", {.mustExist = false, .replaceExisting = false}));
    EXPECT_EQ(ReadBytes(path), "one");
    // a link keeps pointing at the file, which takes the new contents
    const std::string link = folder.File("link");
    std::filesystem::create_symlink(path, link);
    ASSERT_TRUE(ReplaceFileContents(link, "three"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(path), "three");
    // The path of a folder is refused.
    EXPECT_FALSE(ReplaceFileContents(folder.Path().string(), "x"));
}

// A child process that takes the lock, reports through a pipe and keeps it for holdMs.
pid_t HoldLockInChild(const std::string& lockPath, int holdMs) {
    // The parent must not go on until the lock is really held; a pause of fixed length could be
    // too short, so the child sends one byte when it has tried.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        // The child leaves through _exit, so it neither returns into the test run nor runs
        // destructors. The lock is held through the sleep and goes when the process ends.
        FileLock lock;
        bool held = lock.Acquire(lockPath) == FileLock::Result::kLocked;
        char byte = held ? 'y' : 'n';
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(2);
        ::usleep(static_cast<useconds_t>(holdMs) * 1000);
        ::_exit(held ? 0 : 1);
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early ends the read with 0 bytes instead of leaving it waiting.
    if (::read(ready[0], &byte, 1) != 1 || byte != 'y')
        child = -1;
    ::close(ready[0]);
    return child;
}

int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which differs from the codes the
    // children here use.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoreLock, ASecondProgramWaitsTwoSecondsThenChangesNothing) {
    TempFolder folder;
    const std::string path = folder.File("user.file");
    ASSERT_TRUE(CreateFormulaStore(path, false));
    ASSERT_EQ(SaveFormulaAs(path, "a", "1;"), StoreStatus::kOk);
    const std::string before = ReadBytes(path);

    // Three seconds is longer than the wait of two, so the save gives up while the lock is still
    // held.
    pid_t child = HoldLockInChild(LockPathFor(path), 3000);
    ASSERT_GT(child, 0);
    const auto start = std::chrono::steady_clock::now();
    const StoreStatus status = SaveFormulaAs(path, "b", "2;");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(status, StoreStatus::kBusy);
    EXPECT_EQ(StoreStatusText(status),
              "The formula file is in use by another program, the change is not saved.");
    // The bound lies a little under two seconds to allow for small differences in timing.
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
    EXPECT_EQ(ReadBytes(path), before);
    // The first child has to be gone before the next one is started, or the next could not take
    // the lock at once.
    EXPECT_EQ(WaitFor(child), 0);

    // a holder that lets go within the wait only delays the change
    child = HoldLockInChild(LockPathFor(path), 300);
    ASSERT_GT(child, 0);
    EXPECT_EQ(SaveFormulaAs(path, "b", "2;"), StoreStatus::kOk);
    EXPECT_EQ(WaitFor(child), 0);
    // The new record stands once, at the end, so the attempt that gave up added nothing.
    EXPECT_EQ(ReadBytes(path), before + Record("b", "2;"));
}

// Two programs saving at once: each change is made on what the other wrote, none is lost.
TEST(StoreLock, ChangesOfTwoProgramsAtOnceAreAllKept) {
    TempFolder folder;
    const std::string path = folder.File("user.file");
    ASSERT_TRUE(CreateFormulaStore(path, false));
    constexpr int kEach = 40;
    // Runs in both processes. The prefixes keep the names apart, so no save meets a name of the
    // other side, and the count shows whether each save reported success.
    auto saveMany = [&path](const char* prefix) {
        int saved = 0;
        for (int i = 0; i < kEach; ++i)
            saved += SaveFormulaAs(path, prefix + std::to_string(i), "1;") == StoreStatus::kOk;
        return saved;
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code and leaves here, so the checks below run in the
    // parent alone.
    if (child == 0)
        ::_exit(saveMany("child") == kEach ? 0 : 1);
    EXPECT_EQ(saveMany("parent"), kEach);
    // The list is read only after the child has ended, since it may still be saving when the
    // parent is done.
    EXPECT_EQ(WaitFor(child), 0);
    std::vector<std::string> names;
    ASSERT_EQ(ListFormulaNames(path, names), StoreStatus::kOk);
    // 40 names from each side make 80. A save based on contents read before the other side's write
    // would drop a record and give fewer.
    EXPECT_EQ(names.size(), 2u * kEach);
}

} // namespace
