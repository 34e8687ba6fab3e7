/*
 * Runs an account closure against a real folder of saves and preferences, then imitates the next
 * launch within the same process. The fixture points the data folder and the preferences at one
 * test folder, and resets the static state of the preferences, application and eraser before and
 * after the test. The closure is checked in order: the hook runs while the save still exists, then
 * the files go, writes are refused and a quit is requested. Only after the resets may preferences
 * be written again.
 */
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "bridge/android/AccountDeletion.h"
#include "bridge/core/CoreManager.h"
#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "kits/android/LocalAccountEraser.h"

namespace fs = std::filesystem;
using bridge_test::BridgeTest;

namespace {

class AccountDeletionTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        folder = kits_test::TestFolder();
        engine::DataFolder::Set(folder);
        engine::Prefs::ResetForTests(folder);
        engine::Application::ResetForTests();
        kits::LocalAccountEraser::ResetForTests();
    }
    void TearDown() override {
        BridgeTest::TearDown();
        engine::Prefs::ResetForTests({});
        engine::DataFolder::Reset();
        engine::Application::ResetForTests();
        kits::LocalAccountEraser::ResetForTests();
    }
    fs::path folder;
};

TEST_F(AccountDeletionTest, CloseAccountBlocksWritesDeletesTheGameQuitsAndARestartIsFresh) {
    ASSERT_TRUE(engine::Prefs::SetInt("level", 12));
    ASSERT_TRUE(engine::Prefs::Save());
    for (const char* name : {"save", "save.bak", "save.bad-3"}) kits_test::WriteFile(folder / name, "bytes");

    // What the save system registers: from now on it refuses to write "save".
    bool saveBlocked = false;
    // Sampled inside the hook, because after CloseAccount returns the files are gone and the order
    // could no longer be told.
    bool filesPresentWhenBlocked = false;
    const int hook = Kp::AccountDeletion::OnDeleteRequested([&] {
        saveBlocked = true;
        filesPresentWhenBlocked = fs::exists(folder / "save");
    });

    Kp::CoreManager::Instance()->CloseAccount();
    Kp::CoreManager::Instance()->CloseAccount();  // a second request while it runs: nothing
    Kp::AccountDeletion::RemoveHook(hook);

    EXPECT_TRUE(saveBlocked);
    EXPECT_TRUE(filesPresentWhenBlocked);  // blocked first, deleted after
    // Two requests were made above, yet the kit must have been called once.
    EXPECT_EQ(kit->CallCount("closeAccount"), 1);
    for (const char* name : {"save", "save.bak", "save.bad-3", "prefs.json"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(engine::Prefs::SetInt("level", 13));
    EXPECT_FALSE(engine::Prefs::Save());
    EXPECT_TRUE(engine::Application::QuitRequested());

    // The next start: nothing of the old game is left.
    Kp::AccountDeletion::ResetForTests();
    // Together these resets stand in for a new process; the refusal of writes checked above is
    // static state that would otherwise carry over.
    kits::LocalAccountEraser::ResetForTests();
    engine::Application::ResetForTests();
    engine::Prefs::ResetForTests(folder);
    EXPECT_FALSE(engine::Prefs::HasKey("level"));
    // Checked before the next Save, which may put a preferences file back into the folder.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(engine::Prefs::SetInt("level", 1));
    EXPECT_TRUE(engine::Prefs::Save());
}

}  // namespace
