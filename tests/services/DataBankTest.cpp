/*
 * Exercises a typed key-value bank and two ways of storing its values. SaveData binds one key to
 * one preference, read at registration and written on change, while DataBankSaver gathers the
 * changed keys of a type into one JSON text and writes it when the world loses focus. The bank
 * lives in process memory, so a test acts out a new run by saving the preferences and resetting
 * process state, which leaves the file as the carrier.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "services/meta/DataBank.h"
#include "services/meta/DataBankSaver.h"
#include "services/meta/SaveData.h"
#include "tests/support/TestFolder.h"

namespace {

using namespace OrielGames::Internal::MetaSystems;
using engine::Prefs;

class DataBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        dir = test_support::FreshTestFolder("databank", true);
        Prefs::ResetForTests(dir);
    }
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
        Prefs::ResetForTests({});
    }

    // The stored preferences as a new run finds them: written, and read back from the file.
    void Restart() {
        // Saving comes first because the reset and reload below keep nothing that is only in
        // memory. A failed ASSERT leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(Prefs::Save());
        engine::ProcessState::ResetAll();
        Prefs::ResetForTests(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(DataBankTest, APreferenceBindingLoadsItsValueOrTheDefaultAndWritesEveryChange) {
    Prefs::SetInt("flag2", 2);
    Prefs::SetInt("flag1", 1);
    // A 64-bit value is kept as decimal text: 9000000000 is past 2147483647, the largest 32-bit
    // integer.
    Prefs::SetString("bigNumber", "9000000000");
    SaveData::RegisterSavedDataBank("flag2", true);
    SaveData::RegisterSavedDataBank("flag1", false);
    SaveData::RegisterSavedDataBank("missingFlag", true);
    SaveData::RegisterSavedDataBank("bigNumber", std::int64_t{0});
    SaveData::RegisterSavedDataBank("missingBig", std::int64_t{-5});
    // The type of the default picks the bank the key belongs to, so 3 is spelled as std::int32_t
    // and the text as std::string rather than left as bare literals.
    SaveData::RegisterSavedDataBank("count", std::int32_t{3});
    SaveData::RegisterSavedDataBank("name", std::string("pier"));
    EXPECT_FALSE(DataBank<bool>::GetValue("flag2")) << "only a stored 1 is true";
    EXPECT_TRUE(DataBank<bool>::GetValue("flag1"));
    EXPECT_TRUE(DataBank<bool>::GetValue("missingFlag"));
    EXPECT_EQ(DataBank<std::int64_t>::GetValue("bigNumber"), 9'000'000'000);
    EXPECT_EQ(DataBank<std::int64_t>::GetValue("missingBig"), -5);
    EXPECT_EQ(DataBank<int>::GetValue("count"), 3);
    EXPECT_EQ(DataBank<std::string>::GetValue("name"), "pier");

    DataBank<bool>::SetValue("flag2", true);
    DataBank<int>::SetValue("count", 8);
    DataBank<std::int64_t>::SetValue("missingBig", 12345678901);
    EXPECT_EQ(Prefs::GetInt("flag2"), 1);
    EXPECT_EQ(Prefs::GetInt("count"), 8);
    EXPECT_EQ(Prefs::GetString("missingBig"), "12345678901");

    ASSERT_NO_FATAL_FAILURE(Restart());
    // The default is 3 again, so reading 8 shows that the stored value wins over it.
    SaveData::RegisterSavedDataBank("count", std::int32_t{3});
    EXPECT_EQ(DataBank<int>::GetValue("count"), 8);
}

TEST_F(DataBankTest, TheIntSaverKeepsItsChangedKeysAsOneJsonObjectWrittenWhenFocusIsLost) {
    DataAccessor<int> gallery{"Gallery_Selection_Hats"};
    DataAccessor<int> unchanged{"Unlock_Random_Cost_Hats"};
    RegisterForPersistence(gallery);
    DataBankSaver<int>::RegisterKeyForPersistence("wallet");
    RegisterForPersistence(unchanged);
    gallery.SetValue(5);
    DataBank<int>::SetValue("wallet", 7);
    EXPECT_FALSE(Prefs::HasKey("DB_System.Int32_List")) << "nothing is written before the focus goes";

    world->SetApplicationFocus(false);
    ASSERT_TRUE(Prefs::HasKey("DB_System.Int32_List"));
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetString("DB_System.Int32_List")),
              nlohmann::json({{"Gallery_Selection_Hats", 5}, {"wallet", 7}}))
        << "a key whose value never changed is not written";

    // The next run: a stored key reaches the data bank when it is registered, not before.
    world.reset();
    ASSERT_NO_FATAL_FAILURE(Restart());
    world = std::make_unique<engine::World>();
    int value = 0;
    EXPECT_FALSE(DataBank<int>::TryGetValue("wallet", value));
    DataBankSaver<int>::RegisterKeyForPersistence("wallet");
    EXPECT_EQ(DataBank<int>::GetValue("wallet"), 7);
}

TEST_F(DataBankTest, AStoredSaverTextThatIsNoMapLeavesTheMapEmpty) {
    // Three ways to be unusable: text that does not parse, valid JSON that is an array, and an
    // object whose value is a string instead of an integer. Process state is reset for each, so no
    // pass sees what an earlier one loaded.
    for (const char* text : {"not json", "[1, 2]", "{\"a\": \"text\"}"}) {
        engine::ProcessState::ResetAll();
        Prefs::ResetForTests(dir);
        Prefs::SetString("DB_System.Int32_List", text);
        DataBankSaver<int>::RegisterKeyForPersistence("a");
        EXPECT_TRUE(DataBankSaver<int>::KeysToPersist().empty()) << text;
        int value = 0;
        EXPECT_FALSE(DataBank<int>::TryGetValue("a", value)) << text;
    }
}

TEST_F(DataBankTest, ValuesTellTheirChangesAndNamedEventsReachTheirListeners) {
    int heard = 0;
    Brightwell::Connection c =
        DataBank<int>::OnValueChange("gems", [&](const std::string&, const int& v) { heard = v; });
    DataBank<int>::SetValue("gems", 4);
    EXPECT_EQ(heard, 4);
    // Cleared so that a repeated notification would show up as 4.
    heard = 0;
    DataBank<int>::SetValue("gems", 4);
    EXPECT_EQ(heard, 0) << "the same value again is no change";

    int event = 0;
    Brightwell::Connection e = EventBank<int>::OnInvoked("Purchased", [&](const int& v) { event = v; });
    EventBank<int>::Invoke("Purchased", 3);
    // The listener is bound to another name, so event has to stay 3; a 9 would mean names are
    // ignored.
    EventBank<int>::Invoke("Other", 9);
    EXPECT_EQ(event, 3);
}

}  // namespace
