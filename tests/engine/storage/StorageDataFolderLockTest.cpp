/*
 * Checks that one holder at a time can have a data folder and that a refused caller learns which
 * process has it. Holders are tried within one process, through Release, and across processes,
 * where a forked child takes the lock and is then killed. Things that cannot serve as a lock file
 * must give Unwritable with a reason, not InUse.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/DataFolderLock.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::DataFolderLock;
using Result = engine::DataFolderLock::Result;

namespace {

TEST(StorageDataFolderLock, OneHolderAtATimeAndTheSecondIsToldWho) {
    const fs::path dir = test_support::FreshTestFolder("storage", true);
    DataFolderLock first;
    std::string error;
    ASSERT_EQ(first.Acquire(dir, &error), Result::Taken) << error;
    EXPECT_TRUE(first.Held());
    // The holder's process id and a newline are the whole content of the lock file.
    EXPECT_EQ(test_support::ReadTestFile(dir / DataFolderLock::kFileName), std::to_string(::getpid()) + "\n");
    // Acquiring again through the object that holds the folder succeeds, and the error argument
    // may be left out.
    EXPECT_EQ(first.Acquire(dir), Result::Taken);  // already its own

    // A second game, even in this process, is refused while the first holds the folder.
    DataFolderLock second;
    EXPECT_EQ(second.Acquire(dir, &error), Result::InUse);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(error, "the data folder " + dir.string() + " is in use by another game (process " +
                         std::to_string(::getpid()) + "); only one game can run on a data folder at a time");

    first.Release();
    EXPECT_EQ(second.Acquire(dir, &error), Result::Taken) << error;
    EXPECT_TRUE(fs::exists(dir / DataFolderLock::kFileName));
}

// However the holder ends (here SIGKILL, as a crash or the system ends an app), the folder is
// free again: the lock belongs to the process, not to the file.
TEST(StorageDataFolderLock, TheLockGoesWithAKilledHolder) {
    const fs::path dir = test_support::FreshTestFolder("storage", true);
    // The pipe tells the parent when the child has tried for the lock; without it the parent could
    // ask first and take the folder itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // Made after the fork, so the lock is taken by the child and not inherited from the
        // parent.
        DataFolderLock lock;
        const char taken = lock.Acquire(dir) == Result::Taken ? 'y' : 'n';
        // _exit skips the exit handlers and the rest of the test run, which the child has a copy
        // of.
        if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
        // Keeps the lock held until a signal ends the process; the destructor never runs.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);  // returns at once if the child died instead
    ::close(ready[0]);
    EXPECT_EQ(taken, 'y');

    DataFolderLock mine;
    std::string error;
    EXPECT_EQ(mine.Acquire(dir, &error), Result::InUse);
    EXPECT_NE(error.find("(process " + std::to_string(child) + ")"), std::string::npos) << error;

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // kill only sends the signal. Waiting until the child is gone makes sure its lock is released
    // before the next Acquire.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(mine.Acquire(dir, &error), Result::Taken) << error;
}

TEST(StorageDataFolderLock, ALockFileThatIsNoFileIsAnErrorNamingTheFolder) {
    const fs::path dir = test_support::FreshTestFolder("storage", true);
    struct Case {
        const char* what;
        void (*arrange)(const fs::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "x"); }, "Is a directory"},
        {"a symbolic link", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }, "symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / DataFolderLock::kFileName;
        // Both cases use the same path, so what the previous one put there has to go first. A
        // symbolic link is removed itself, not its target.
        fs::remove_all(file);
        c.arrange(file);
        DataFolderLock lock;
        std::string error;
        EXPECT_EQ(lock.Acquire(dir, &error), Result::Unwritable);
        EXPECT_FALSE(lock.Held());
        // rfind with position 0 matches only at the start, so this checks a prefix.
        EXPECT_EQ(error.rfind("the data folder " + dir.string() + " cannot be written: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
