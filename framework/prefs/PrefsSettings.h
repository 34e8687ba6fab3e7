#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"
#include "framework/core/DateTime.h"

namespace Brightwell {

// The device-level settings kept in the stored preferences (not in the save file); the stored
// key is "settings_" + the member's name.
enum class PrefsSettingsKey : std::int32_t {
    Vibration = 0,
    SoundsVolume = 1,
    LastTimeGameClosed = 2,
    MusicVolume = 3,
    Volume = 4,
};

enum class PrefsSettingsFieldType : std::int32_t {
    Bool = 0,
    Float = 1,
    Int = 2,
    Long = 3,
    String = 4,
    DateTime = 5,
    Double = 6,
};

// A setting read or written as another type than the one it is described with: a mistake in
// the calling code, so it is thrown rather than logged.
class PrefsSettingsTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Brightwell

ENGINE_ENUM_NAMES(Brightwell::PrefsSettingsKey, {Brightwell::PrefsSettingsKey::Vibration, "Vibration"},
                  {Brightwell::PrefsSettingsKey::SoundsVolume, "SoundsVolume"},
                  {Brightwell::PrefsSettingsKey::LastTimeGameClosed, "LastTimeGameClosed"},
                  {Brightwell::PrefsSettingsKey::MusicVolume, "MusicVolume"},
                  {Brightwell::PrefsSettingsKey::Volume, "Volume"})
ENGINE_ENUM_NAMES(Brightwell::PrefsSettingsFieldType, {Brightwell::PrefsSettingsFieldType::Bool, "Bool"},
                  {Brightwell::PrefsSettingsFieldType::Float, "Float"},
                  {Brightwell::PrefsSettingsFieldType::Int, "Int"}, {Brightwell::PrefsSettingsFieldType::Long, "Long"},
                  {Brightwell::PrefsSettingsFieldType::String, "String"},
                  {Brightwell::PrefsSettingsFieldType::DateTime, "DateTime"},
                  {Brightwell::PrefsSettingsFieldType::Double, "Double"})

namespace Brightwell {

// The settings asset: which settings exist, the type and default of each. Reads come from
// memory; every write goes to memory and to the stored preferences at once (the preferences
// file itself is written by whoever saves the preferences).
//
// Stored forms: Bool as the text "True"/"False", Float and Int as native preferences, Long and
// Double as decimal text, String as text, DateTime as "yyyy-MM-dd HH:mm:ss" (locale-free).
// A stored value that does not read back as its type is logged and the default is used, so a
// damaged preference never stops the game from starting.
class PrefsSettings final : public engine::DataAsset {
public:
    using Key = PrefsSettingsKey;
    using FieldType = PrefsSettingsFieldType;

    static constexpr std::string_view PREFIX = "settings_";
    static constexpr std::string_view INCORRECT_SETTINGS_TYPE = "Incorrect settings type";

    struct SettingInfo {
        Key key = Key::Vibration;
        FieldType fieldType = FieldType::Bool;
        std::int32_t index = 0;  // position in the array of its type

        template <class V>
        void Fields(V& v) {
            v("key", key);
            v("fieldType", fieldType);
            v("index", index);
        }
    };

    // One setting of one type; only the default is authored.
    template <class T>
    struct Setting {
        T defaultValue{};
        T value{};

        template <class V>
        void Fields(V& v) {
            v("defaultValue", defaultValue);
        }
    };
    using BoolSetting = Setting<bool>;
    using FloatSetting = Setting<float>;
    using IntSetting = Setting<std::int32_t>;
    using LongSetting = Setting<std::int64_t>;
    using StringSetting = Setting<std::string>;
    using DateTimeSetting = Setting<std::string>;  // held as text; an empty default reads as the minimum date
    using DoubleSetting = Setting<double>;

    struct SettingsContainer {
        std::vector<SettingInfo> settingInfos;  // entry i describes the key whose value is i
        std::vector<BoolSetting> boolSettings;
        std::vector<FloatSetting> floatSettings;
        std::vector<IntSetting> intSettings;
        std::vector<LongSetting> longSettings;
        std::vector<StringSetting> stringSettings;
        std::vector<DateTimeSetting> dateTimeSettings;
        std::vector<DoubleSetting> doubleSettings;

        // What the game ships with: vibration on, every volume full, never closed before.
        static SettingsContainer Defaults();

        template <class V>
        void Fields(V& v) {
            v("settingInfos", settingInfos);
            v("boolSettings", boolSettings);
            v("floatSettings", floatSettings);
            v("intSettings", intSettings);
            v("longSettings", longSettings);
            v("stringSettings", stringSettings);
            v("dateTimeSettings", dateTimeSettings);
            v("doubleSettings", doubleSettings);
        }
    };

    SettingsContainer settings = SettingsContainer::Defaults();

    // Makes this asset the one the static operations use, and loads it.
    void Init();

    static PrefsSettings* Instance();
    static void ResetState();

    // Every setting from the stored preferences (a missing one takes its default in memory
    // only), or every setting to them.
    static void Load();
    static void Save();

    // Null, logged, for a key without a description.
    static const SettingInfo* GetSettingInfo(Key key);

    // The value in memory. A key described with another type throws PrefsSettingsTypeError;
    // before Init, or for a key whose description is broken, the type's zero (logged).
    static bool GetBool(Key key);
    static float GetFloat(Key key);
    static std::int32_t GetInt(Key key);
    static std::int64_t GetLong(Key key);
    static std::string GetString(Key key);
    static double GetDouble(Key key);
    // The stored text as a date; text that is no date gives 0001-01-01 00:00:00.
    static DateTime GetDateTime(Key key);

    // Sets the value in memory and writes the stored preference.
    static void SetBool(Key key, bool value);
    static void SetFloat(Key key, float value);
    static void SetInt(Key key, std::int32_t value);
    static void SetLong(Key key, std::int64_t value);
    static void SetString(Key key, std::string value);
    static void SetDouble(Key key, double value);
    static void SetDateTime(Key key, const DateTime& value);
    static void SetDateTime(Key key, std::string text);

    static bool HasKey(Key key);
    static void RemoveKey(Key key);

    // "settings_" + the key's member name.
    static std::string StoredKey(Key key);

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
    }

private:
    template <class T>
    static Setting<T>* Find(Key key, FieldType type);
    void LoadSetting(Key key);
};

}  // namespace Brightwell
