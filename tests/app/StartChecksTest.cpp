// What the executable does, and with which exit status, when it cannot or must not play: a
// data folder another game holds or the game cannot write, broken authored data found in any
// scene, and files that are no files (FIFOs) where it reads one. Each is the real executable
// as a child process with a bounded wait, so a start that hangs fails instead of hanging.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using test_support::GameProcess;
using test_support::GameRun;

namespace {

constexpr int kFrames = 240;  // the level is up well before

std::vector<std::string> Args(const fs::path& data, int frames = kFrames) {
    return {"--headless", "--frames", std::to_string(frames), "--seed", "5", "--data-dir", data.string()};
}

GameRun RunGame(std::vector<std::string> args, std::vector<std::string> env = {}) {
    GameProcess game(args, env);
    EXPECT_TRUE(game.Started());
    return game.Wait(std::chrono::seconds(90));
}

TEST(StartChecks, ASecondGameOnAFolderInUseSaysSoAndExits1) {
    const fs::path data = test_support::FreshTestFolder("process", true) / "data";
    // The first game plays on, stopped once its level is up (it holds the folder).
    GameProcess first(Args(data), {"HARBOR_FALCON_STOP_AT=level-loaded"});
    ASSERT_TRUE(first.WaitForOutput("[Test hook]: stopped at level-loaded")) << first.Output();

    const GameRun second = RunGame(Args(data));
    EXPECT_TRUE(second.exited);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_TRUE(second.Contains("Boot: the data folder " + data.string() + " is in use by another game (process " +
                                std::to_string(first.Pid()) + ")"))
        << second.output;
    EXPECT_TRUE(second.Contains("The game could not start"));
    EXPECT_FALSE(second.Contains("Save is loaded")) << "the second game read the folder";

    // The folder is free again as soon as the first game is gone, however it went.
    first.Kill();
    const GameRun third = RunGame(Args(data));
    EXPECT_EQ(third.exitCode, 0) << third.output;
    EXPECT_TRUE(fs::exists(data / "save"));
}

// The mount a child process makes for itself in a private mount namespace, so nothing outside
// the test sees it: a tmpfs, read-only or filled to the last byte, or, where the sandbox
// refuses a tmpfs, a read-only bind mount of the folder.
struct MountPlan {
    const char* target = nullptr;
    const char* tmpfsOptions = nullptr;
    bool readOnly = false;
    const char* fill = nullptr;  // a file written until the file system is full
};

constexpr int kNoMountNamespace = 77;

int MountPrivately(void* context) {
    const auto* plan = static_cast<const MountPlan*>(context);
    if (::unshare(CLONE_NEWNS) != 0) return kNoMountNamespace;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoMountNamespace;
    if (::mount("tmpfs", plan->target, "tmpfs", 0, plan->tmpfsOptions) == 0) {
        if (plan->fill) {
            const int fd = ::open(plan->fill, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            char block[4096] = {};
            while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
            }
            if (fd >= 0) ::close(fd);
        }
        if (plan->readOnly && ::mount(nullptr, plan->target, nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return kNoMountNamespace;
        return 0;
    }
    if (!plan->readOnly) return kNoMountNamespace;
    if (::mount(plan->target, plan->target, nullptr, MS_BIND, nullptr) != 0) return kNoMountNamespace;
    if (::mount(nullptr, plan->target, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return kNoMountNamespace;
    return 0;
}

// Root writes through permission bits, so only a file system that refuses writes shows the
// game a folder it cannot write.
TEST(StartChecks, AFolderTheGameCannotWriteIsAnErrorAtStart) {
    const fs::path dir = test_support::FreshTestFolder("process", true);
    const fs::path mnt = dir / "mnt";
    fs::create_directories(mnt);
    const std::string target = mnt.string(), fill = (mnt / "filler").string();
    struct Case {
        const char* what;
        MountPlan plan;
        fs::path data;
        std::string line;
    };
    const Case cases[] = {
        {"a read-only file system",
         {target.c_str(), "size=1m", true, nullptr},
         mnt,
         "Boot: the data folder " + mnt.string() + " cannot be written: Read-only file system"},
        {"a folder to make on a read-only file system",
         {target.c_str(), "size=1m", true, nullptr},
         mnt / "game",
         "DataFolder: cannot create " + (mnt / "game").string() + ": Read-only file system"},
        {"a full file system",
         {target.c_str(), "size=64k", false, fill.c_str()},
         mnt,
         "Boot: the data folder " + mnt.string() + " cannot be written: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameProcess game(Args(c.data), {}, &MountPrivately, const_cast<MountPlan*>(&c.plan));
        ASSERT_TRUE(game.Started());
        const GameRun run = game.Wait(std::chrono::seconds(90));
        if (run.exited && run.exitCode == kNoMountNamespace)
            GTEST_SKIP() << "the sandbox allows neither a private mount namespace with a tmpfs nor a read-only "
                            "bind mount, so no folder can be made unwritable for root";
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(run.Contains(c.line)) << run.output;
        EXPECT_TRUE(run.Contains("The game could not start"));
        EXPECT_FALSE(run.Contains("headless: ")) << "a session was played";
    }
}

// A broken file stops the game whichever scene reads it (the boot scene's, the game scene's
// databases, the world scene loaded over frames behind the loading screen), with the line
// naming the file and the JSON path, and exit status 1, not an endless loading screen.
TEST(StartChecks, BrokenAuthoredDataInAnySceneStopsTheGameWithExit1) {
    const fs::path dir = test_support::FreshTestFolder("process", true);
    struct Case {
        const char* what;
        const char* file;
        const char* pointer;  // a member to remove, or an object to add "bogusField" to
        bool remove;
        std::string line;
    };
    const Case cases[] = {
        {"the world scene", "scenes/World1.json", "/objects/0", false,
         "scenes/World1.json: /objects/0/bogusField: unknown key 'bogusField'"},
        {"a database of the game scene", "progression/ExperienceDatabase.json",
         "/fields/experienceData/3/experienceRequired", true,
         "progression/ExperienceDatabase.json: /fields/experienceData/3/experienceRequired: missing required field "
         "'experienceRequired'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path assets = dir / "assets";
        fs::remove_all(assets);
        fs::copy(HF_SOURCE_DATA, assets, fs::copy_options::recursive);
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(assets / c.file));
        const nlohmann::json::json_pointer at(c.pointer);
        ASSERT_TRUE(doc.contains(at));
        if (c.remove) doc[at.parent_pointer()].erase(at.back());
        else doc[at]["bogusField"] = 1;
        std::ofstream(assets / c.file) << doc.dump(1);

        fs::remove_all(dir / "data");
        std::vector<std::string> args = Args(dir / "data", 6000);
        args.insert(args.end(), {"--assets", assets.string()});
        const GameRun run = RunGame(args);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(run.Contains("The game stops: the authored data is broken: " + c.line)) << run.output;
        EXPECT_FALSE(run.Contains("frames=6000")) << "the game played on";
    }
}

// A FIFO (or device) where the game reads a file cannot make the start wait for a writer.
TEST(StartChecks, AFifoInPlaceOfAFileCannotHangTheStart) {
    const fs::path dir = test_support::FreshTestFolder("process", true);
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        bool fifoSave;
        int exitCode;
        std::string line;
    };
    const Case cases[] = {
        {"--replay", {"--replay", fifo.string()}, false, 1, fifo.string() + " is not a regular file"},
        {"--remote-config",
         {"--remote-config", fifo.string()},
         false,
         0,
         "the remote configuration " + fifo.string() + " is not a regular file; built-in values are used"},
        {"the save", {}, true, 0, "cannot be read: it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        if (c.fifoSave) {
            ASSERT_EQ(::mkfifo((data / "save").c_str(), 0644), 0);
        }
        std::vector<std::string> args = Args(data);
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const GameRun run = RunGame(args);
        EXPECT_FALSE(run.timedOut) << "the start waited on the FIFO";
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE(run.Contains(c.line)) << run.output;
        if (c.fifoSave) {
            EXPECT_TRUE(fs::is_fifo(data / "save.bad-1"));    // set aside, not lost
            EXPECT_TRUE(fs::is_regular_file(data / "save"));  // and the game saved
        }
    }
}

}  // namespace
