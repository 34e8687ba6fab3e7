/*
 * Keeps the device settings in memory and mirrors them to the stored preferences, going from a key
 * through its description to a slot in the array of its type. Init publishes the asset through one
 * global pointer and loads it; until then getters give zero values and typed setters change
 * nothing. Loading puts the default in memory first and replaces it only with a stored value that
 * reads back as the described type. Getters and setters share the lookup in Find, so a wrong type
 * throws before memory or preferences change.
 */
#include "framework/prefs/PrefsSettings.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "framework/prefs/PrefsValueText.h"

namespace Brightwell {

namespace {

// The asset is kept alive by the init module that holds it, for the whole process.
PrefsSettings* g_prefsSettings = nullptr;

using Key = PrefsSettings::Key;
using FieldType = PrefsSettings::FieldType;

// The stored value of a key when it is kept as text, nullopt when it is kept as another type.
// Prefs answers a key of another type with the default, so two different defaults tell.
std::optional<std::string> StoredText(const std::string& name) {
    std::string a = engine::Prefs::GetString(name, "a");
    // A missing key also answers with both defaults, so it gives nullopt just like a key of
    // another type. A text that happens to be "a" still passes, because the second call returns it
    // too.
    if (a != engine::Prefs::GetString(name, "b")) return std::nullopt;
    return a;
}

// The same two-default probe as StoredText: a stored 0 comes back as 0 twice and is accepted,
// while a missing or differently typed key gives 0 and then 1.
std::optional<std::int32_t> StoredInt(const std::string& name) {
    const std::int32_t a = engine::Prefs::GetInt(name, 0);
    if (a != engine::Prefs::GetInt(name, 1)) return std::nullopt;
    return a;
}

std::optional<float> StoredFloat(const std::string& name) {
    const float a = engine::Prefs::GetFloat(name, 0.0f);
    // A stored NaN is unequal to itself, so it also ends up as nullopt and the default is used.
    if (a != engine::Prefs::GetFloat(name, 1.0f)) return std::nullopt;
    return a;
}

// Only reports. The caller has already put the default in memory, and the unreadable text stays in
// the preferences until the setting is next written or removed.
void LogUnreadable(const std::string& name, FieldType type) {
    engine::Log::ErrorF("[Prefs Settings]: The stored value of {} is not a {}; the default is used.", name,
                        engine::EnumToString(type));
}

// Picks the array at compile time from T, then checks that the described type agrees and gives
// null if it does not. Find uses this to turn a key's type into storage.
template <class T>
std::vector<PrefsSettings::Setting<T>>* ArrayFor(PrefsSettings::SettingsContainer& c, FieldType type) {
    if constexpr (std::is_same_v<T, bool>) return type == FieldType::Bool ? &c.boolSettings : nullptr;
    else if constexpr (std::is_same_v<T, float>) return type == FieldType::Float ? &c.floatSettings : nullptr;
    else if constexpr (std::is_same_v<T, std::int32_t>) return type == FieldType::Int ? &c.intSettings : nullptr;
    else if constexpr (std::is_same_v<T, std::int64_t>) return type == FieldType::Long ? &c.longSettings : nullptr;
    else if constexpr (std::is_same_v<T, double>) return type == FieldType::Double ? &c.doubleSettings : nullptr;
    else if constexpr (std::is_same_v<T, std::string>) {
        // Strings and dates share one C++ type, so T alone cannot tell their arrays apart and the
        // field type decides.
        if (type == FieldType::String) return &c.stringSettings;
        if (type == FieldType::DateTime) return &c.dateTimeSettings;
        return nullptr;
    }
}

}  // namespace

PrefsSettings::SettingsContainer PrefsSettings::SettingsContainer::Defaults() {
    SettingsContainer c;
    // The position in this list must equal the key's enum value, because GetSettingInfo indexes by
    // it. The last number is the slot in the array of that type: MusicVolume has key 3, so it is
    // entry 3 here, and its index 1 selects the second float setting. A new float setting needs an
    // entry here and one more element in floatSettings.
    c.settingInfos = {
        {Key::Vibration, FieldType::Bool, 0},
        {Key::SoundsVolume, FieldType::Float, 0},
        {Key::LastTimeGameClosed, FieldType::DateTime, 0},
        {Key::MusicVolume, FieldType::Float, 1},
        {Key::Volume, FieldType::Float, 2},
    };
    c.boolSettings = {{true, true}};
    c.floatSettings = {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
    c.dateTimeSettings = {{"", ""}};
    return c;
}

void PrefsSettings::Init() {
    // Must come before Load, which reaches the asset through Instance() and would otherwise log an
    // error and load nothing.
    g_prefsSettings = this;
    Load();
}

PrefsSettings* PrefsSettings::Instance() { return g_prefsSettings; }
void PrefsSettings::ResetState() { g_prefsSettings = nullptr; }

namespace {
// The reset is registered as a side effect of initialising this constant, without a call from
// Init.
const bool kStateRegistered =
    engine::ProcessState::Register("PrefsSettings", &PrefsSettings::ResetState, engine::ProcessState::Services);
}  // namespace

// Vibration becomes "settings_Vibration". The name is part of the stored data, so renaming a key
// in its name table leaves values saved under the old name unread.
std::string PrefsSettings::StoredKey(Key key) { return std::string(PREFIX) + engine::EnumToString(key); }

const PrefsSettings::SettingInfo* PrefsSettings::GetSettingInfo(Key key) {
    PrefsSettings* s = Instance();
    if (!s) {
        engine::Log::Error("[Prefs Settings]: Settings are not loaded!");
        return nullptr;
    }
    const auto i = static_cast<std::int64_t>(key);
    // The signed comparison rejects negative keys before the cast to size_t, which would turn them
    // into huge indices.
    if (i < 0 || i >= static_cast<std::int64_t>(s->settings.settingInfos.size())) {
        engine::Log::ErrorF("[Prefs Settings]: Setting {} is not described!", engine::EnumToString(key));
        return nullptr;
    }
    return &s->settings.settingInfos[static_cast<size_t>(i)];
}

// Resolves a key to its slot in memory. The returned pointer goes straight into the settings
// vector, so it must not be held across a change to that vector.
template <class T>
PrefsSettings::Setting<T>* PrefsSettings::Find(Key key, FieldType type) {
    const SettingInfo* info = GetSettingInfo(key);
    if (!info) return nullptr;
    if (info->fieldType != type) throw PrefsSettingsTypeError(std::string(INCORRECT_SETTINGS_TYPE));
    // Instance() cannot be null here, since GetSettingInfo has just returned an entry from it.
    std::vector<Setting<T>>* array = ArrayFor<T>(Instance()->settings, type);
    if (!array || info->index < 0 || static_cast<size_t>(info->index) >= array->size()) {
        engine::Log::ErrorF("[Prefs Settings]: Setting {} points at {} setting {}, which does not exist!",
                            engine::EnumToString(key), engine::EnumToString(type), info->index);
        return nullptr;
    }
    return &(*array)[static_cast<size_t>(info->index)];
}

// Each case passes the described type itself to Find, so loading cannot raise the type error that
// a caller's mismatched getter can.
void PrefsSettings::LoadSetting(Key key) {
    const SettingInfo* info = GetSettingInfo(key);
    if (!info) return;
    const FieldType type = info->fieldType;
    const std::string name = StoredKey(key);
    const bool stored = engine::Prefs::HasKey(name);

    // Each case: the default first, then the stored value when there is one that reads.
    auto load = [&](auto* setting, auto read) {
        // Find has already logged the reason for a null slot.
        if (!setting) return;
        setting->value = setting->defaultValue;
        if (!stored) return;
        // The test asks whether a value was read, not what it is: a stored "False" gives a filled
        // optional holding false and still replaces a default of true.
        if (auto v = read()) setting->value = std::move(*v);
        else LogUnreadable(name, type);
    };
    switch (type) {
        case FieldType::Bool:
            load(Find<bool>(key, type), [&]() -> std::optional<bool> {
                auto text = StoredText(name);
                return text ? PrefsValueText::ParseBool(*text) : std::nullopt;
            });
            break;
        case FieldType::Float: load(Find<float>(key, type), [&] { return StoredFloat(name); }); break;
        case FieldType::Int: load(Find<std::int32_t>(key, type), [&] { return StoredInt(name); }); break;
        case FieldType::Long:
            load(Find<std::int64_t>(key, type), [&]() -> std::optional<std::int64_t> {
                auto text = StoredText(name);
                return text ? PrefsValueText::ParseLong(*text) : std::nullopt;
            });
            break;
        case FieldType::String: load(Find<std::string>(key, type), [&] { return StoredText(name); }); break;
        case FieldType::DateTime:
            // Kept as text, but a text that is no date is refused here, where it can be logged.
            // An empty text is the shipped "never" and reads as the minimum date.
            load(Find<std::string>(key, type), [&]() -> std::optional<std::string> {
                auto text = StoredText(name);
                // ParseDateTime refuses an empty text, so emptiness is tested first to let the
                // "never" value through without an error.
                if (!text || (!text->empty() && !PrefsValueText::ParseDateTime(*text))) return std::nullopt;
                return text;
            });
            break;
        case FieldType::Double:
            load(Find<double>(key, type), [&]() -> std::optional<double> {
                auto text = StoredText(name);
                return text ? PrefsValueText::ParseDouble(*text) : std::nullopt;
            });
            break;
    }
}

void PrefsSettings::Load() {
    if (!Instance()) {
        engine::Log::Error("[Prefs Settings]: Settings are not loaded!");
        return;
    }
    // Goes by the enum's name table rather than the description list, so a key that lacks a
    // description is logged and skipped.
    for (const auto& entry : engine::EnumTraits<Key>::entries) Instance()->LoadSetting(entry.value);
}

// Writes each described setting back through its own setter, which keeps the stored form in one
// place. Settings still at their default are written too, so their keys exist in the preferences
// afterwards.
void PrefsSettings::Save() {
    for (const auto& entry : engine::EnumTraits<Key>::entries) {
        const Key key = entry.value;
        const SettingInfo* info = GetSettingInfo(key);
        if (!info) continue;
        switch (info->fieldType) {
            case FieldType::Bool: SetBool(key, GetBool(key)); break;
            case FieldType::Float: SetFloat(key, GetFloat(key)); break;
            case FieldType::Int: SetInt(key, GetInt(key)); break;
            case FieldType::Long: SetLong(key, GetLong(key)); break;
            case FieldType::String: SetString(key, GetString(key)); break;
            case FieldType::DateTime:
                // Passes the raw text instead of going through GetDateTime, which would turn an
                // empty "never" into the minimum date and store "0001-01-01 00:00:00".
                if (auto* s = Find<std::string>(key, FieldType::DateTime)) SetDateTime(key, std::string(s->value));
                break;
            case FieldType::Double: SetDouble(key, GetDouble(key)); break;
        }
    }
}

bool PrefsSettings::GetBool(Key key) {
    auto* s = Find<bool>(key, FieldType::Bool);
    return s ? s->value : false;
}
float PrefsSettings::GetFloat(Key key) {
    auto* s = Find<float>(key, FieldType::Float);
    return s ? s->value : 0.0f;
}
std::int32_t PrefsSettings::GetInt(Key key) {
    auto* s = Find<std::int32_t>(key, FieldType::Int);
    return s ? s->value : 0;
}
std::int64_t PrefsSettings::GetLong(Key key) {
    auto* s = Find<std::int64_t>(key, FieldType::Long);
    return s ? s->value : 0;
}
std::string PrefsSettings::GetString(Key key) {
    auto* s = Find<std::string>(key, FieldType::String);
    return s ? s->value : std::string();
}
double PrefsSettings::GetDouble(Key key) {
    auto* s = Find<double>(key, FieldType::Double);
    return s ? s->value : 0.0;
}
DateTime PrefsSettings::GetDateTime(Key key) {
    auto* s = Find<std::string>(key, FieldType::DateTime);
    if (!s) return PrefsValueText::MinDateTime();
    // Parsed on each call. The text may be empty, or may have come through the text overload of
    // SetDateTime, which keeps it as given; both cases fall back when it does not parse.
    return PrefsValueText::ParseDateTime(s->value).value_or(PrefsValueText::MinDateTime());
}

// The stored form must match what LoadSetting reads. Bool is read as text there, so a native
// integer written here would be refused at the next load and replaced by the default.
void PrefsSettings::SetBool(Key key, bool value) {
    auto* s = Find<bool>(key, FieldType::Bool);
    if (!s) return;
    s->value = value;
    engine::Prefs::SetString(StoredKey(key), PrefsValueText::FormatBool(value));
}
void PrefsSettings::SetFloat(Key key, float value) {
    auto* s = Find<float>(key, FieldType::Float);
    if (!s) return;
    s->value = value;
    engine::Prefs::SetFloat(StoredKey(key), value);
}
void PrefsSettings::SetInt(Key key, std::int32_t value) {
    auto* s = Find<std::int32_t>(key, FieldType::Int);
    if (!s) return;
    s->value = value;
    engine::Prefs::SetInt(StoredKey(key), value);
}
void PrefsSettings::SetLong(Key key, std::int64_t value) {
    auto* s = Find<std::int64_t>(key, FieldType::Long);
    if (!s) return;
    s->value = value;
    engine::Prefs::SetString(StoredKey(key), PrefsValueText::FormatLong(value));
}
void PrefsSettings::SetString(Key key, std::string value) {
    auto* s = Find<std::string>(key, FieldType::String);
    if (!s) return;
    // Stored before the move below; the other order would write a moved-from string.
    engine::Prefs::SetString(StoredKey(key), value);
    s->value = std::move(value);
}
void PrefsSettings::SetDouble(Key key, double value) {
    auto* s = Find<double>(key, FieldType::Double);
    if (!s) return;
    s->value = value;
    engine::Prefs::SetString(StoredKey(key), PrefsValueText::FormatDouble(value));
}
// Memory holds the formatted text as well, so a fraction of a second is already gone when
// GetDateTime reads the value back.
void PrefsSettings::SetDateTime(Key key, const DateTime& value) {
    SetDateTime(key, PrefsValueText::FormatDateTime(value));
}
void PrefsSettings::SetDateTime(Key key, std::string text) {
    auto* s = Find<std::string>(key, FieldType::DateTime);
    if (!s) return;
    engine::Prefs::SetString(StoredKey(key), text);
    s->value = std::move(text);
}

// Asks the preferences alone, so it works before Init and says nothing about the value in memory.
bool PrefsSettings::HasKey(Key key) { return engine::Prefs::HasKey(StoredKey(key)); }
// Leaves the value in memory as it is: getters keep returning it until the next Load, and a Save
// before that stores it again.
void PrefsSettings::RemoveKey(Key key) { engine::Prefs::DeleteKey(StoredKey(key)); }

}  // namespace Brightwell
