/*
 * Reads and writes typed values by name in the stored preferences, saving after each write. A flag
 * is kept as the integer 1 or 0 and a date as text, so they share names with those kinds: GetInt
 * sees what SetBool wrote, and GetString sees the text of a date. Integers and flags may be
 * answered from the memory of KpPlayerPrefs, while floats, texts and dates are read from storage
 * each time.
 */
#include "bridge/prefs/GameData.h"

#include "bridge/android/AnswerText.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/storage/Prefs.h"
#include "framework/prefs/PrefsValueText.h"

namespace KPTOOL {

using Brightwell::DateTime;
using Brightwell::PrefsValueText;

std::int32_t GameData::GetInt(std::string_view name, std::int32_t defaultValue) {
    return KpPlayerPrefs::GetInt(name, defaultValue);
}

void GameData::SetInt(std::string_view name, std::int32_t value) {
    KpPlayerPrefs::SetInt(name, value);
    engine::Prefs::Save();
}

bool GameData::GetBool(std::string_view name, bool defaultValue) {
    // An integer other than 1 reads as false, even with a default of true. A missing key caches
    // the default: after GetBool(name, true), GetInt(name, 0) gives 1.
    return KpPlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

void GameData::SetBool(std::string_view name, bool value) {
    KpPlayerPrefs::SetInt(name, value ? 1 : 0);
    engine::Prefs::Save();
}

float GameData::GetFloat(std::string_view name, float defaultValue) {
    return engine::Prefs::GetFloat(name, defaultValue);
}

void GameData::SetFloat(std::string_view name, float value) {
    engine::Prefs::SetFloat(name, value);
    engine::Prefs::Save();
}

std::string GameData::GetString(std::string_view name, std::string_view defaultValue) {
    return engine::Prefs::GetString(name, defaultValue);
}

void GameData::SetString(std::string_view name, std::string_view value) {
    engine::Prefs::SetString(name, value);
    engine::Prefs::Save();
}

bool GameData::TryGetDateTime(std::string_view name, DateTime& value) {
    const std::string text = engine::Prefs::GetString(name, "");
    if (Kp::AnswerText::IsBlank(text)) return false;
    // Parsed into a separate optional, so that a failure leaves the caller's value untouched;
    // GetDateTime relies on this.
    const std::optional<DateTime> parsed = PrefsValueText::ParseDateTime(text);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

DateTime GameData::GetDateTime(std::string_view name, const DateTime& defaultValue) {
    DateTime value = defaultValue;
    // The result can be ignored, because value already holds the default and changes only on
    // success.
    TryGetDateTime(name, value);
    return value;
}

void GameData::SetDateTime(std::string_view name, const DateTime& value) {
    // The format must stay one that ParseDateTime reads, or stored dates would fall back to the
    // default.
    engine::Prefs::SetString(name, PrefsValueText::FormatDateTime(value));
    engine::Prefs::Save();
}

void GameData::Delete(std::string_view name) {
    engine::Prefs::DeleteKey(name);
    engine::Prefs::Save();
}

void GameData::DeleteAll() {
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
}

}  // namespace KPTOOL
