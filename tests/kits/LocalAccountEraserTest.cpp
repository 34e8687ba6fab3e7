/*
 * Checks that closing the account deletes the local save and preferences, leaves other files
 * alone, blocks further writes and asks the app to quit. The request enters through the kit's
 * bridge call, hooks run before the deletion, and the block lasts until a restart. Preferences,
 * application and eraser keep static state, which the fixture resets around the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "kits/KitTestSupport.h"
#include "kits/android/AndroidKitStandIn.h"
#include "kits/android/LocalAccountEraser.h"

namespace fs = std::filesystem;
using kits::LocalAccountEraser;
using kits_test::TestFolder;
using kits_test::WriteFile;

namespace {

class LocalAccountEraserTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder();
        engine::DataFolder::Set(folder);
        engine::Prefs::ResetForTests(folder);
        engine::Application::ResetForTests();
        LocalAccountEraser::ResetForTests();
    }
    void TearDown() override {
        engine::Prefs::ResetForTests({});
        engine::DataFolder::Reset();
        engine::Application::ResetForTests();
        LocalAccountEraser::ResetForTests();
    }
    // What a restart does: a new process reads the folder again.
    void Restart() {
        // Uses the same folder as before; asking for the test folder again would empty it and hide
        // what the erasure left behind.
        engine::Prefs::ResetForTests(folder);
        engine::Application::ResetForTests();
        LocalAccountEraser::ResetForTests();
    }
    fs::path folder;
};

TEST_F(LocalAccountEraserTest, CloseAccountWipesTheLocalGameAndARestartIsFresh) {
    ASSERT_TRUE(engine::Prefs::SetInt("coins", 5));
    ASSERT_TRUE(engine::Prefs::Save());
    for (const char* name : {"save", "save.bak", "save.bad-1", "save.foreign-2", "prefs.json.bad-1"})
        WriteFile(folder / name, "x");
    WriteFile(folder / "keep.txt", "not ours");
    // Shares its beginning with the save's own files, so a match on the prefix "save." alone would
    // wrongly delete it.
    WriteFile(folder / "save.backup-by-hand", "not ours either");

    std::vector<std::string> seenByHook;
    // The hook refers to local variables, so it is removed by its number before they go out of
    // scope.
    const int hook = LocalAccountEraser::AddBeforeEraseHook([&] {
        // Runs first: the files are still there for the save system to stop writing them.
        seenByHook.push_back(fs::exists(folder / "save") ? "save present" : "save gone");
    });
    kits::AndroidKitStandIn kit;
    kit.CallStatic("com.corlune.game.AndroidBridge", "closeAccount", {}, engine::JavaType::Void);
    LocalAccountEraser::RemoveBeforeEraseHook(hook);

    // A single entry shows that the hook ran once, before the save was deleted.
    EXPECT_EQ(seenByHook, std::vector<std::string>{"save present"});
    for (const char* name : {"save", "save.bak", "save.bad-1", "save.foreign-2", "prefs.json", "prefs.json.bad-1"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(folder / "keep.txt"));
    EXPECT_TRUE(fs::exists(folder / "save.backup-by-hand"));
    // The default comes back, so the value is gone from memory as well as from the disk.
    EXPECT_EQ(engine::Prefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(engine::Application::QuitRequested());

    // Nothing writes the player's data again in this run.
    {
        engine::LogCapture log;
        // Without this refusal, a late write would bring the deleted file back.
        EXPECT_FALSE(engine::Prefs::SetInt("coins", 9));
        EXPECT_FALSE(engine::Prefs::Save());
        EXPECT_FALSE(fs::exists(folder / "prefs.json"));
        // A second request does nothing.
        EXPECT_FALSE(LocalAccountEraser::Erase());
        EXPECT_TRUE(log.ContainsSubstring("already done"));
    }

    Restart();
    EXPECT_FALSE(engine::Prefs::HasKey("coins"));
    EXPECT_TRUE(engine::Prefs::SetInt("coins", 1));
    EXPECT_TRUE(engine::Prefs::Save());
    EXPECT_TRUE(fs::exists(folder / "prefs.json"));
}

}  // namespace
