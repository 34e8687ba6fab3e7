/*
 * Checks how typed settings travel between three places: the layout held by a PrefsSettings asset,
 * the static getters and setters, and the values Prefs keeps under "settings_" plus the key name.
 * Start builds an asset and initialises it from what Prefs holds at that moment, so a test about
 * stored values puts them in first. Restart saves the file, drops the memory of both classes and
 * starts again, which shows that a value came from disk. The state of both classes is static and
 * outlives a test, so the fixture resets it on the way in and out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/storage/Prefs.h"
#include "framework/FrameworkRegistry.h"
#include "framework/prefs/PrefsSettings.h"
#include "framework/prefs/PrefsValueText.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using Key = PrefsSettings::Key;
using FieldType = PrefsSettings::FieldType;
using engine::LogCapture;
using engine::Prefs;

namespace {

// A layout in which each key has the type given (the rest keep the shipped types).
PrefsSettings::SettingsContainer Layout(const std::map<Key, FieldType>& types) {
    // Each setting goes into the list of its type, and its info records the slot in that list.
    // With the shipped types, Vibration gets Bool 0, SoundsVolume Float 0, LastTimeGameClosed
    // DateTime 0, MusicVolume Float 1 and Volume Float 2.
    PrefsSettings::SettingsContainer c;
    // This array and the one below run in parallel, so a change to one needs the same change in
    // the other and in the loop bound. Their order is also the order of settingInfos.
    const Key keys[] = {Key::Vibration, Key::SoundsVolume, Key::LastTimeGameClosed, Key::MusicVolume, Key::Volume};
    const FieldType shipped[] = {FieldType::Bool, FieldType::Float, FieldType::DateTime, FieldType::Float,
                                 FieldType::Float};
    for (int i = 0; i < 5; ++i) {
        auto it = types.find(keys[i]);
        const FieldType t = it == types.end() ? shipped[i] : it->second;
        int index = 0;
        switch (t) {
            // The comma operator reads the size before the push, so index names the slot being
            // filled; the other way round it would be one too high. The defaults used here (7,
            // "def", 0.5 and so on) differ from zero and empty, so a test can tell a default from
            // a value that was never set.
            case FieldType::Bool: index = int(c.boolSettings.size()), c.boolSettings.push_back({true, true}); break;
            case FieldType::Float: index = int(c.floatSettings.size()), c.floatSettings.push_back({1.0f, 1.0f}); break;
            case FieldType::Int: index = int(c.intSettings.size()), c.intSettings.push_back({7, 7}); break;
            case FieldType::Long: index = int(c.longSettings.size()), c.longSettings.push_back({7, 7}); break;
            case FieldType::String:
                index = int(c.stringSettings.size()), c.stringSettings.push_back({"def", "def"});
                break;
            case FieldType::DateTime:
                index = int(c.dateTimeSettings.size()), c.dateTimeSettings.push_back({"", ""});
                break;
            case FieldType::Double: index = int(c.doubleSettings.size()), c.doubleSettings.push_back({0.5, 0.5}); break;
        }
        c.settingInfos.push_back({keys[i], t, index});
    }
    return c;
}

// A locale whose numbers look like "1.234,5", so anything that formats through the C++ locale
// changes its text.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte 3, not the digit: groups of three digits, repeated to the left,
    // which is what puts the point into 1.234.
    std::string do_grouping() const override { return "\3"; }
};

// Swaps the process-wide C++ locale for the length of a scope. The old one comes back even when an
// ASSERT leaves the test early; otherwise later tests would run with comma numbers.
struct GlobalLocale {
    // std::locale::global returns the locale it replaces, so one call both installs the new one
    // and keeps the old.
    explicit GlobalLocale(const std::locale& l) : previous(std::locale::global(l)) {}
    ~GlobalLocale() { std::locale::global(previous); }
    std::locale previous;
};

class SettingsPrefsTest : public ::testing::Test {
protected:
    SettingsPrefsTest() {
        dir = test_support::FreshTestFolder("settings", true);
        // Prefs is pointed at the test's folder, but no asset is initialised here. A test that
        // does not call Start sees the state before Init.
        Prefs::ResetForTests(dir);
        PrefsSettings::ResetState();
    }
    ~SettingsPrefsTest() override {
        // Members are destroyed after this body has run, so the static state is dropped while the
        // asset it was initialised from still exists.
        PrefsSettings::ResetState();
        Prefs::ResetForTests({});
    }

    // A start of the game: the asset is made and loaded from what the preferences hold.
    void Start(PrefsSettings::SettingsContainer layout = PrefsSettings::SettingsContainer::Defaults()) {
        asset = std::make_unique<PrefsSettings>();
        // The layout has to be in place before Init, which matches it against the stored values.
        // An asset from an earlier Start has been replaced by now, so a loop may call Start again
        // and again.
        asset->settings = std::move(layout);
        asset->Init();
    }
    // The preferences are written to the file, the process ends, and the next one starts.
    void Restart(PrefsSettings::SettingsContainer layout = PrefsSettings::SettingsContainer::Defaults()) {
        // Saving comes first, because the two resets below drop what is in memory. A failed ASSERT
        // leaves this function but not the calling test, which would go on with the old state.
        ASSERT_TRUE(Prefs::Save());
        PrefsSettings::ResetState();
        Prefs::ResetForTests(dir);
        Start(std::move(layout));
    }

    fs::path dir;
    std::unique_ptr<PrefsSettings> asset;
};

// Builds the full log line, so its wording is pinned too. The key is the stored one, as StoredKey
// returns it, and the type is the name the log uses, such as "Bool".
std::string Unreadable(const char* key, const char* type) {
    return std::string("[Prefs Settings]: The stored value of ") + key + " is not a " + type + "; the default is used.";
}

}  // namespace

TEST_F(SettingsPrefsTest, FirstStartReadsTheDefaultsAndWritesNothing) {
    LogCapture log;
    Start();
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(PrefsSettings::GetFloat(Key::SoundsVolume), 1.0f);
    EXPECT_EQ(PrefsSettings::GetFloat(Key::MusicVolume), 1.0f);
    EXPECT_EQ(PrefsSettings::GetFloat(Key::Volume), 1.0f);
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::LastTimeGameClosed), DateTime(1, 1, 1));  // never closed
    for (Key k : {Key::Vibration, Key::SoundsVolume, Key::LastTimeGameClosed, Key::MusicVolume, Key::Volume})
        EXPECT_FALSE(PrefsSettings::HasKey(k)) << PrefsSettings::StoredKey(k);
    // Save succeeds with nothing to write and makes no file, so reading defaults leaves no trace
    // on disk.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(fs::exists(dir / Prefs::kFileName));
    // An absent value is normal and stays silent, unlike a stored one that does not read.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SettingsPrefsTest, EverySetterWritesItsStoredFormAtOnceAndTheNextStartReadsIt) {
    // The shipped types cover Bool, Float and DateTime, so three keys are given other types to
    // reach the Int, Long and Double setters.
    Start(Layout(
        {{Key::SoundsVolume, FieldType::Int}, {Key::MusicVolume, FieldType::Long}, {Key::Volume, FieldType::Double}}));
    PrefsSettings::SetBool(Key::Vibration, false);
    PrefsSettings::SetInt(Key::SoundsVolume, -3);
    // Too large for 32 bits. A Long is stored as text, while an Int is stored as a number.
    PrefsSettings::SetLong(Key::MusicVolume, 9'000'000'000'123);
    PrefsSettings::SetDouble(Key::Volume, 0.1);
    // The stored form ends at the seconds, so the 987 ms are cut off and not rounded: the text
    // ends in :10, not :11.
    PrefsSettings::SetDateTime(Key::LastTimeGameClosed, DateTime(2024, 3, 5, 13, 45, 10, 987));

    // Prefs is asked directly and before any save, which pins both the moment of the write and its
    // form.
    EXPECT_EQ(Prefs::GetString("settings_Vibration"), "False");
    EXPECT_EQ(Prefs::GetInt("settings_SoundsVolume"), -3);
    EXPECT_EQ(Prefs::GetString("settings_MusicVolume"), "9000000000123");
    EXPECT_EQ(Prefs::GetString("settings_Volume"), "0.1");
    EXPECT_EQ(Prefs::GetString("settings_LastTimeGameClosed"), "2024-03-05 13:45:10");

    // The layout must match the one used for writing, because the asset decides how a stored value
    // is read. Under the shipped types MusicVolume would be a Float, and a text is refused for a
    // Float.
    Restart(Layout(
        {{Key::SoundsVolume, FieldType::Int}, {Key::MusicVolume, FieldType::Long}, {Key::Volume, FieldType::Double}}));
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(PrefsSettings::GetInt(Key::SoundsVolume), -3);
    EXPECT_EQ(PrefsSettings::GetLong(Key::MusicVolume), 9'000'000'000'123);
    EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 0.1);
    // To the second.
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::LastTimeGameClosed), DateTime(2024, 3, 5, 13, 45, 10));
}

// A damaged or foreign stored value must not stop the start: it is logged and the default
// is used (the stored value stays until a setter replaces it).
TEST_F(SettingsPrefsTest, AStoredValueThatDoesNotReadIsLoggedAndTheDefaultUsed) {
    struct Case {
        const char* name;
        Key key;
        FieldType type;
        // Puts one bad value straight into Prefs, going around the typed setters.
        std::function<void()> store;
        const char* typeName;
    };
    // Three kinds of failure are mixed here. Some texts do not parse; some values have another
    // Prefs type and are not converted, even where that looks easy ("0.5" for a Float, 0 for a
    // Bool); and some are well formed but impossible: 99999999999999999999 is above the 64-bit
    // limit of 9223372036854775807, and 2023 has no 29 February.
    const Case cases[] = {
        {"bool text", Key::Vibration, FieldType::Bool, [] { Prefs::SetString("settings_Vibration", "maybe"); }, "Bool"},
        {"bool as int", Key::Vibration, FieldType::Bool, [] { Prefs::SetInt("settings_Vibration", 0); }, "Bool"},
        {"float as text", Key::SoundsVolume, FieldType::Float, [] { Prefs::SetString("settings_SoundsVolume", "0.5"); },
         "Float"},
        {"int as float", Key::SoundsVolume, FieldType::Int, [] { Prefs::SetFloat("settings_SoundsVolume", 2.0f); },
         "Int"},
        {"long junk", Key::MusicVolume, FieldType::Long, [] { Prefs::SetString("settings_MusicVolume", "12x"); },
         "Long"},
        {"long overflow", Key::MusicVolume, FieldType::Long,
         [] { Prefs::SetString("settings_MusicVolume", "99999999999999999999"); }, "Long"},
        {"double comma", Key::Volume, FieldType::Double, [] { Prefs::SetString("settings_Volume", "1,5"); }, "Double"},
        {"date of a locale", Key::LastTimeGameClosed, FieldType::DateTime,
         [] { Prefs::SetString("settings_LastTimeGameClosed", "3/5/2024 1:45:10 PM"); }, "DateTime"},
        {"no such day", Key::LastTimeGameClosed, FieldType::DateTime,
         [] { Prefs::SetString("settings_LastTimeGameClosed", "2023-02-29 10:00:00"); }, "DateTime"},
        {"string as int", Key::MusicVolume, FieldType::String, [] { Prefs::SetInt("settings_MusicVolume", 5); },
         "String"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value left by the case before could log a line of its own and break the count of one
        // below.
        Prefs::DeleteAll();
        c.store();
        LogCapture log;
        Start(Layout({{c.key, c.type}}));
        EXPECT_TRUE(log.Contains(Unreadable(PrefsSettings::StoredKey(c.key).c_str(), c.typeName)));
        EXPECT_EQ(log.Entries().size(), 1u);
        // The expected values are the defaults from Layout. The getter has to match the type of
        // the case, since one of another type would throw.
        switch (c.type) {
            case FieldType::Bool: EXPECT_TRUE(PrefsSettings::GetBool(c.key)); break;
            case FieldType::Float: EXPECT_EQ(PrefsSettings::GetFloat(c.key), 1.0f); break;
            case FieldType::Int: EXPECT_EQ(PrefsSettings::GetInt(c.key), 7); break;
            case FieldType::Long: EXPECT_EQ(PrefsSettings::GetLong(c.key), 7); break;
            case FieldType::String: EXPECT_EQ(PrefsSettings::GetString(c.key), "def"); break;
            case FieldType::DateTime: EXPECT_EQ(PrefsSettings::GetDateTime(c.key), DateTime(1, 1, 1)); break;
            case FieldType::Double: EXPECT_EQ(PrefsSettings::GetDouble(c.key), 0.5); break;
        }
    }
}

TEST_F(SettingsPrefsTest, StoredTextIsReadTheWayTheConversionsAllow) {
    // None of these texts is what a setter would write, yet each is accepted: blanks around a
    // bool, a plus sign, an exponent, and a T with a fraction in the date, where .5 becomes 500
    // ms.
    Prefs::SetString("settings_Vibration", " false ");
    Prefs::SetString("settings_MusicVolume", "+42");
    Prefs::SetString("settings_Volume", "2.5e3");
    Prefs::SetString("settings_LastTimeGameClosed", "2024-03-05T13:45:10.5");
    LogCapture log;
    Start(Layout({{Key::MusicVolume, FieldType::Long}, {Key::Volume, FieldType::Double}}));
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(PrefsSettings::GetLong(Key::MusicVolume), 42);
    EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 2500.0);
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::LastTimeGameClosed), DateTime(2024, 3, 5, 13, 45, 10, 500));
}

TEST_F(SettingsPrefsTest, AGetOrSetOfTheWrongTypeThrows) {
    Start();
    // EXPECT_THROW would not show the message, so the exception is caught by hand; FAIL covers the
    // case that nothing is thrown.
    try {
        PrefsSettings::GetFloat(Key::Vibration);
        FAIL() << "no exception";
    } catch (const PrefsSettingsTypeError& e) {
        EXPECT_STREQ(e.what(), "Incorrect settings type");
    }
    EXPECT_THROW(PrefsSettings::SetBool(Key::SoundsVolume, true), PrefsSettingsTypeError);
    EXPECT_THROW(PrefsSettings::GetString(Key::LastTimeGameClosed), PrefsSettingsTypeError);  // dates are not strings
    EXPECT_FALSE(PrefsSettings::HasKey(Key::SoundsVolume));  // the failed set wrote nothing
}

TEST_F(SettingsPrefsTest, ABrokenDescriptionIsLoggedAndReadsZero) {
    PrefsSettings::SettingsContainer c = PrefsSettings::SettingsContainer::Defaults();
    c.settingInfos[1].index = 9;  // SoundsVolume points past the floats
    c.settingInfos.resize(4);     // Volume is not described
    LogCapture log;
    Start(c);
    EXPECT_TRUE(
        log.Contains("[Prefs Settings]: Setting SoundsVolume points at Float setting 9, which does not exist!"));
    EXPECT_TRUE(log.Contains("[Prefs Settings]: Setting Volume is not described!"));
    // Zero and not the default of 1.0: the default sits in the list entry that the index fails to
    // reach.
    EXPECT_EQ(PrefsSettings::GetFloat(Key::SoundsVolume), 0.0f);
    // A set on a key without a description is dropped and does not throw, unlike a set of the
    // wrong type.
    PrefsSettings::SetFloat(Key::Volume, 0.5f);
    EXPECT_FALSE(PrefsSettings::HasKey(Key::Volume));
    EXPECT_EQ(PrefsSettings::GetFloat(Key::MusicVolume), 1.0f);  // the rest works
}

TEST_F(SettingsPrefsTest, BeforeInitEveryCallIsLoggedAndHarmless) {
    LogCapture log;
    // The answer is false although the default of Vibration is true, because no asset has been
    // initialised to supply a default.
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    PrefsSettings::SetFloat(Key::MusicVolume, 0.2f);
    // One line for the get and one for the set; HasKey is asked after the count.
    EXPECT_EQ(log.Count("[Prefs Settings]: Settings are not loaded!"), 2);
    EXPECT_FALSE(PrefsSettings::HasKey(Key::MusicVolume));
}

// Whatever the device's locale says about numbers, the stored texts stay the same and a value
// written under one locale reads back under another.
TEST_F(SettingsPrefsTest, DatesAndNumbersAreStoredTheSameUnderAnyLocale) {
    // Makes a fresh layout for each start, since Start moves its argument into the asset.
    const auto layout = [] { return Layout({{Key::Volume, FieldType::Double}}); };
    const DateTime closed(2031, 12, 24, 18, 5, 9);
    Start(layout());
    PrefsSettings::SetDateTime(Key::LastTimeGameClosed, closed);
    PrefsSettings::SetDouble(Key::Volume, 1234.5);
    const std::string dateText = Prefs::GetString("settings_LastTimeGameClosed");
    const std::string doubleText = Prefs::GetString("settings_Volume");
    EXPECT_EQ(dateText, "2031-12-24 18:05:09");
    EXPECT_EQ(doubleText, "1234.5");
    {
        // The new locale owns the facet and deletes it with its last user, so there is no delete
        // here. Everything but the number punctuation stays classic.
        GlobalLocale comma(std::locale(std::locale::classic(), new CommaNumbers));
        std::ostringstream probe;
        probe << 1234.5;
        ASSERT_EQ(probe.str(), "1.234,5");  // the locale is really in force
        // Saving, loading and parsing all run under the comma locale here. A parser that followed
        // it would take the point in "1234.5" for a thousands separator.
        Restart(layout());
        EXPECT_EQ(PrefsSettings::GetDateTime(Key::LastTimeGameClosed), closed);
        EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 1234.5);
        // Set again, so that the texts are also produced under this locale and can be compared
        // with the first ones.
        PrefsSettings::SetDateTime(Key::LastTimeGameClosed, closed);
        PrefsSettings::SetDouble(Key::Volume, 1234.5);
        EXPECT_EQ(Prefs::GetString("settings_LastTimeGameClosed"), dateText);
        EXPECT_EQ(Prefs::GetString("settings_Volume"), doubleText);
        // Saved before the guard goes out of scope, so the file is written under the comma locale
        // and the Restart below reads it under the old one.
        ASSERT_TRUE(Prefs::Save());
    }
    Restart(layout());
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::LastTimeGameClosed), closed);
    EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 1234.5);
}

TEST_F(SettingsPrefsTest, SaveWritesEverySettingAndRemoveKeyDeletesOne) {
    Start();
    // Setters write as they go, so this matters for keys that were never set: their defaults now
    // exist in Prefs as well.
    PrefsSettings::Save();
    for (Key k : {Key::Vibration, Key::SoundsVolume, Key::LastTimeGameClosed, Key::MusicVolume, Key::Volume})
        EXPECT_TRUE(PrefsSettings::HasKey(k)) << PrefsSettings::StoredKey(k);
    EXPECT_EQ(Prefs::GetString("settings_Vibration"), "True");
    // The second argument is the answer for a missing key. Here and in the date check it differs
    // from the expected value, so a lost key cannot pass.
    EXPECT_EQ(Prefs::GetFloat("settings_MusicVolume", 0), 1.0f);
    EXPECT_EQ(Prefs::GetString("settings_LastTimeGameClosed", "x"), "");
    PrefsSettings::RemoveKey(Key::Vibration);
    EXPECT_FALSE(PrefsSettings::HasKey(Key::Vibration));
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));  // memory is untouched
}

// The shipped asset must give the audio service and the offline income the types they read.
TEST_F(SettingsPrefsTest, TheShippedAssetDescribesEveryKeyWithTheTypeItsUsersRead) {
    RegisterFrameworkComponents();
    // The asset comes from the source data and not from a layout built in the test, so a wrong
    // type in the JSON fails here.
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    LogCapture log;
    auto shipped = engine::Assets::Load<PrefsSettings>("settings/PrefsSettings.json");
    ASSERT_NE(shipped, nullptr);
    shipped->Init();
    // A missing description or a bad index would have logged a line during Init. A wrong type
    // passes Init quietly and is caught by the getters below, which throw.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_NO_THROW(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_NO_THROW(PrefsSettings::GetFloat(Key::SoundsVolume));
    EXPECT_NO_THROW(PrefsSettings::GetDateTime(Key::LastTimeGameClosed));
    EXPECT_NO_THROW(PrefsSettings::GetFloat(Key::MusicVolume));
    EXPECT_NO_THROW(PrefsSettings::GetFloat(Key::Volume));
    // The same order as in the fixture's destructor: the static state first, then the asset it was
    // initialised from.
    PrefsSettings::ResetState();
    engine::Assets::Clear();
}
