/*
 * Checks that KPTOOL::GameData answers from an in-memory cache over engine::Prefs while its writes
 * still reach the file. The tests write through GameData, reload the Prefs table from disk, then
 * ask either Prefs, to see what was stored, or GameData, to see what a caller gets.
 */
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "bridge/prefs/GameData.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/storage/Prefs.h"
#include "framework/core/DateTime.h"

using bridge_test::PrefsBridgeTest;
using Brightwell::DateTime;
using KPTOOL::GameData;

namespace {

// What reached the disk: the table read back from the file.
void Reload() { engine::Prefs::Load(); }

TEST_F(PrefsBridgeTest, GameDataFlagsAndNumbersGoThroughTheCacheAndEveryWriteReachesTheDisk) {
    EXPECT_TRUE(GameData::GetBool("sound", true));  // default 1, cached
    EXPECT_TRUE(GameData::GetBool("sound", false));
    GameData::SetBool("music", false);
    GameData::SetInt("count", 7);
    GameData::SetFloat("volume", 0.25f);
    GameData::SetString("name", "a\"b");
    Reload();
    // Read from Prefs with a default of -1, so a missing key cannot pass for the stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("music", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("count", -1), 7);
    EXPECT_FLOAT_EQ(GameData::GetFloat("volume", 0), 0.25f);
    EXPECT_EQ(GameData::GetString("name", ""), "a\"b");
    // A flag is true only when the stored integer is exactly 1.
    engine::Prefs::SetInt("two", 2);
    EXPECT_FALSE(GameData::GetBool("two", true));
}

TEST_F(PrefsBridgeTest, GameDataDatesParseOrLeaveTheValue) {
    const DateTime fallback(2020, 1, 2, 3, 4, 5);
    struct Case {
        const char* stored;  // null: nothing stored
        bool parses;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"   ", false}, Case{"yesterday", false},
                          Case{"2024-02-30 10:00:00", false}, Case{"2024-03-05 13:45:10", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Each pass changes the key through Prefs, not GameData, so a date remembered from an
        // earlier pass would fail here.
        engine::Prefs::DeleteKey("day");
        if (c.stored) engine::Prefs::SetString("day", c.stored);
        // Starts at the fallback, so a failed parse that still wrote to its output would show.
        DateTime value = fallback;
        EXPECT_EQ(GameData::TryGetDateTime("day", value), c.parses);
        EXPECT_EQ(value, c.parses ? DateTime(2024, 3, 5, 13, 45, 10) : fallback);
        EXPECT_EQ(GameData::GetDateTime("day", fallback), value);
    }
    GameData::SetDateTime("day", DateTime(2025, 12, 31, 23, 59, 58));
    Reload();
    EXPECT_EQ(GameData::GetDateTime("day", fallback), DateTime(2025, 12, 31, 23, 59, 58));
}

TEST_F(PrefsBridgeTest, GameDataDeletesTheStoredKeysButACachedValueStays) {
    GameData::SetInt("kept", 5);
    GameData::SetString("text", "t");
    GameData::Delete("text");
    Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("text"));
    GameData::DeleteAll();
    Reload();
    // The key is gone from the file, so the 5 below cannot have come from disk.
    EXPECT_FALSE(engine::Prefs::HasKey("kept"));
    EXPECT_EQ(GameData::GetInt("kept", 0), 5);  // the cache was filled by the write
}

}  // namespace
