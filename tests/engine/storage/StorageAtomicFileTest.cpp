#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::AtomicStep;
using engine::AtomicWriteOptions;

namespace {

class StorageAtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::FreshTestFolder("storage", true);
        target_ = dir_ / "save.bin";
    }
    fs::path dir_;
    fs::path target_;
};

TEST_F(StorageAtomicFile, ReplacesTheTargetAndLeavesNoTemporary) {
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("first")));
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("second")));
    EXPECT_EQ(test_support::ReadTestFile(target_), "second");
    EXPECT_FALSE(fs::exists(engine::TempPathFor(target_)));
    EXPECT_FALSE(fs::exists(engine::BackupPathFor(target_)));
}

TEST_F(StorageAtomicFile, StepsRunInOrderAndSyncStepsDisappearWithoutSync) {
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("old")));
    for (bool sync : {true, false}) {
        std::vector<AtomicStep> seen;
        AtomicWriteOptions opt;
        opt.sync = sync;
        opt.keepBackup = true;
        opt.faultInjector = [&](AtomicStep s) {
            seen.push_back(s);
            return true;
        };
        ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("new"), opt));
        const std::vector<AtomicStep> expected =
            sync ? std::vector<AtomicStep>{AtomicStep::TempWritten, AtomicStep::TempSynced, AtomicStep::BackupKept,
                                           AtomicStep::Renamed, AtomicStep::FolderSynced}
                 : std::vector<AtomicStep>{AtomicStep::TempWritten, AtomicStep::BackupKept, AtomicStep::Renamed};
        EXPECT_EQ(seen, expected) << "sync " << sync;
    }
}

// A crash anywhere before the rename must leave the previous file whole.
TEST_F(StorageAtomicFile, CrashBeforeRenameKeepsTheOldFile) {
    for (AtomicStep crashAt : {AtomicStep::TempWritten, AtomicStep::TempSynced, AtomicStep::BackupKept}) {
        SCOPED_TRACE(engine::AtomicStepName(crashAt));
        ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("good")));
        AtomicWriteOptions opt;
        opt.keepBackup = true;
        opt.faultInjector = [&](AtomicStep s) { return s != crashAt; };
        engine::LogCapture log;
        EXPECT_FALSE(engine::WriteFileAtomic(target_, std::string_view("half-done"), opt));
        EXPECT_EQ(test_support::ReadTestFile(target_), "good");
        EXPECT_TRUE(log.ContainsSubstring(std::string("stopped after ") + engine::AtomicStepName(crashAt)));
        // The next write after the "restart" goes through over the leftover temporary file.
        ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("later")));
        EXPECT_EQ(test_support::ReadTestFile(target_), "later");
        EXPECT_FALSE(fs::exists(engine::TempPathFor(target_)));
    }
}

TEST_F(StorageAtomicFile, KeepBackupKeepsThePreviousFile) {
    AtomicWriteOptions opt;
    opt.keepBackup = true;
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("v1"), opt));
    EXPECT_FALSE(fs::exists(engine::BackupPathFor(target_)));  // nothing to keep yet
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("v2"), opt));
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("v3"), opt));
    EXPECT_EQ(test_support::ReadTestFile(target_), "v3");
    EXPECT_EQ(test_support::ReadTestFile(engine::BackupPathFor(target_)), "v2");
}

TEST_F(StorageAtomicFile, FailureIntoAMissingFolderIsLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteFileAtomic(dir_ / "missing" / "f", std::string_view("x")));
    EXPECT_TRUE(log.ContainsSubstring("WriteFileAtomic: "));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A caller that writes again and again (the autosave) takes the failure back instead of a
// log line per attempt; the same fault gives the same kind every time.
TEST_F(StorageAtomicFile, AFailureTakenBackIsNotLoggedAndKeepsItsKind) {
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("good")));
    fs::create_directories(engine::TempPathFor(target_) / "x");
    engine::LogCapture log;
    engine::AtomicWriteFailure first, second;
    EXPECT_FALSE(engine::WriteFileAtomic(target_, std::string_view("a"), {}, &first));
    EXPECT_FALSE(engine::WriteFileAtomic(target_, std::string_view("b"), {}, &second));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(first.Kind(), "create " + engine::TempPathFor(target_).string() + ": Is a directory");
    EXPECT_EQ(second.Kind(), first.Kind());
    EXPECT_EQ(test_support::ReadTestFile(target_), "good");

    // Without a place to put it, the failure is logged as before.
    EXPECT_FALSE(engine::WriteFileAtomic(target_, std::string_view("c")));
    EXPECT_TRUE(log.ContainsSubstring("WriteFileAtomic: " + target_.string() + ": create "));
}

TEST_F(StorageAtomicFile, ReadFileRefusesOversizedAndTellsMissingApart) {
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("0123456789")));
    engine::ReadFileError err{};
    EXPECT_EQ(engine::ReadFile(target_, 10, &err), std::optional<std::string>("0123456789"));
    EXPECT_EQ(err, engine::ReadFileError::None);

    engine::LogCapture log;
    EXPECT_FALSE(engine::ReadFile(target_, 9, &err));
    EXPECT_EQ(err, engine::ReadFileError::TooLarge);
    EXPECT_TRUE(log.ContainsSubstring("over the limit of 9"));

    log.Clear();
    EXPECT_FALSE(engine::ReadFile(dir_ / "absent", 100, &err));
    EXPECT_EQ(err, engine::ReadFileError::Missing);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_FALSE(engine::ReadFile(dir_, 100, &err));
    EXPECT_EQ(err, engine::ReadFileError::NotRegular);
    EXPECT_TRUE(log.ContainsSubstring("not a regular file"));
}

// A FIFO given where a file is expected (--replay, --remote-config, the save) is refused
// without being opened: opening it would wait for a writer that may never come.
TEST_F(StorageAtomicFile, ReadFileRefusesFifosAndDevicesWithoutWaiting) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A writer that gets through only once somebody opens the FIFO for reading.
    std::atomic<bool> readerCame{false};
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        readerCame = true;
        if (fd >= 0) ::close(fd);
    });
    engine::LogCapture log;
    engine::ReadFileError err{};
    EXPECT_FALSE(engine::ReadFile(fifo, 100, &err));
    EXPECT_EQ(err, engine::ReadFileError::NotRegular);
    EXPECT_FALSE(readerCame.load()) << "ReadFile opened the FIFO";
    EXPECT_TRUE(log.ContainsSubstring(fifo.string() + ": not a regular file"));

    EXPECT_FALSE(engine::ReadFile("/dev/null", 100, &err));
    EXPECT_EQ(err, engine::ReadFileError::NotRegular);

    // Let the writer go.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    if (reader >= 0) ::close(reader);
}

}  // namespace
