/*
 * Checks that a file is replaced as a whole or not at all. WriteFileAtomic writes a temporary file
 * beside the target, optionally keeps the previous file as a backup, and then renames. A fault
 * injector called after each step lets the tests record the order or stop the write part way, as a
 * crash would. Reading is covered too: ReadFile has a size limit and tells a missing file from one
 * that cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    // Gives keepBackup a previous file to keep in both passes of the loop.
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("old")));
    for (bool sync : {true, false}) {
        std::vector<AtomicStep> seen;
        AtomicWriteOptions opt;
        opt.sync = sync;
        opt.keepBackup = true;
        // Called once a step is done; returning true lets the write go on, so this injector only
        // records.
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
    // Only the steps before the rename are listed: after Renamed the target already holds the new
    // content, so the old file could not be expected there.
    for (AtomicStep crashAt : {AtomicStep::TempWritten, AtomicStep::TempSynced, AtomicStep::BackupKept}) {
        SCOPED_TRACE(engine::AtomicStepName(crashAt));
        // Each pass starts from "good" again, because the previous one ended with "later" in the
        // target.
        ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("good")));
        AtomicWriteOptions opt;
        opt.keepBackup = true;
        // False at the chosen step ends the write there, with the temporary file left behind for
        // the next write to deal with.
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
    // One generation is kept: writing v3 replaces the backup of v1 with v2.
    EXPECT_EQ(test_support::ReadTestFile(engine::BackupPathFor(target_)), "v2");
}

TEST_F(StorageAtomicFile, FailureIntoAMissingFolderIsLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteFileAtomic(dir_ / "missing" / "f", std::string_view("x")));
    EXPECT_TRUE(log.ContainsSubstring("WriteFileAtomic: "));
    // Parents of the target are not created; the caller must make the folder first.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(StorageAtomicFile, ReadFileRefusesOversizedAndTellsMissingApart) {
    ASSERT_TRUE(engine::WriteFileAtomic(target_, std::string_view("0123456789")));
    engine::ReadFileError err{};
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
    EXPECT_EQ(engine::ReadFile(target_, 10, &err), std::optional<std::string>("0123456789"));
    EXPECT_EQ(err, engine::ReadFileError::None);

    engine::LogCapture log;
    EXPECT_FALSE(engine::ReadFile(target_, 9, &err));
    EXPECT_EQ(err, engine::ReadFileError::TooLarge);
    EXPECT_TRUE(log.ContainsSubstring("over the limit of 9"));

    log.Clear();
    EXPECT_FALSE(engine::ReadFile(dir_ / "absent", 100, &err));
    EXPECT_EQ(err, engine::ReadFileError::Missing);
    // A missing file is reported through the error value alone, so callers for whom absence is
    // normal, such as on a first start, cause no log noise.
    EXPECT_TRUE(log.Entries().empty());

    // A folder exists, so it must not be reported as Missing.
    EXPECT_FALSE(engine::ReadFile(dir_, 100, &err));
    EXPECT_EQ(err, engine::ReadFileError::IoError);
    EXPECT_TRUE(log.ContainsSubstring("not a regular file"));
}

}  // namespace
