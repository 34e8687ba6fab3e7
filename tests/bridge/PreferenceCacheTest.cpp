#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/android/AccountDeletion.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "kits/KitTestSupport.h"

namespace {

// The stored preferences in a folder of the test's own. A "restart" forgets the cache and
// the preferences' table, keeping only what reached the file.
class PreferenceCache : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        folder = kits_test::TestFolder();
        engine::Prefs::ResetForTests(folder);
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    void Restart() {
        KpPlayerPrefs::ResetForTests();
        engine::Prefs::ResetForTests(folder);
    }
    std::filesystem::path folder;
};

TEST_F(PreferenceCache, TheFirstReadIsCachedWithItsDefault) {
    EXPECT_EQ(KpPlayerPrefs::GetInt("AD_WEEK", 5), 5);
    EXPECT_EQ(KpPlayerPrefs::GetInt("AD_WEEK", 7), 5);
    EXPECT_EQ(KpPlayerPrefs::GetStr("WEEK_DAY", "a"), "a");
    EXPECT_EQ(KpPlayerPrefs::GetStr("WEEK_DAY", "b"), "a");
    // A write around the cache is not seen once the key is cached.
    ASSERT_TRUE(engine::Prefs::SetInt("AD_WEEK", 9));
    EXPECT_EQ(KpPlayerPrefs::GetInt("AD_WEEK", 0), 5);
    // The integer and the text of one key are cached apart.
    ASSERT_TRUE(engine::Prefs::SetString("GUIDEDATA", "text"));
    EXPECT_EQ(KpPlayerPrefs::GetInt("GUIDEDATA", 3), 3);
    EXPECT_EQ(KpPlayerPrefs::GetStr("GUIDEDATA", ""), "text");
}

TEST_F(PreferenceCache, SetIntSurvivesARestartAndSetStrWaitsForTheNextFlush) {
    KpPlayerPrefs::SetStr("STARTER_TIMENOW", "2026-12-27");
    EXPECT_EQ(KpPlayerPrefs::GetStr("STARTER_TIMENOW", ""), "2026-12-27");  // same run: cached
    KpPlayerPrefs::SetInt("UPDATE_DAGONGREN_STATE", 1);                     // flushes both
    KpPlayerPrefs::SetStr("WEEK_Gem", "lost");                              // never flushed
    EXPECT_EQ(KpPlayerPrefs::GetInt("UPDATE_DAGONGREN_STATE", 0), 1);

    Restart();
    EXPECT_EQ(KpPlayerPrefs::GetInt("UPDATE_DAGONGREN_STATE", 0), 1);
    EXPECT_EQ(KpPlayerPrefs::GetStr("STARTER_TIMENOW", ""), "2026-12-27");
    EXPECT_EQ(KpPlayerPrefs::GetStr("WEEK_Gem", "none"), "none");
}

TEST_F(PreferenceCache, AccountDeletionForgetsTheCachedValues) {
    KpPlayerPrefs::SetInt("EXTRAFISHING", 4);
    ASSERT_TRUE(KpPlayerPrefs::IsCached("EXTRAFISHING"));
    ASSERT_TRUE(Kp::AccountDeletion::Begin());
    EXPECT_FALSE(KpPlayerPrefs::IsCached("EXTRAFISHING"));
    // Writes are refused from now on; what the cache remembers of them dies with the run.
    engine::Prefs::SetWriteBlocked(false);
    ASSERT_TRUE(engine::Prefs::DeleteAll());
    EXPECT_EQ(KpPlayerPrefs::GetInt("EXTRAFISHING", 0), 0);
}

}  // namespace
