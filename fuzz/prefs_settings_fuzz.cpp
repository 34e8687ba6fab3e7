// Feeds bytes to the stored-preference file and starts the settings on it, under three layouts
// that between them read every setting type. Besides not crashing or throwing: whatever the
// settings read must be written back by Save and read again unchanged, without a log line.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/prefs/PrefsSettings.h"

namespace fs = std::filesystem;
using Brightwell::PrefsSettings;
using Key = PrefsSettings::Key;
using FieldType = PrefsSettings::FieldType;

namespace {

PrefsSettings::SettingsContainer Layout(const FieldType (&types)[5]) {
    PrefsSettings::SettingsContainer c;
    for (int i = 0; i < 5; ++i) {
        int index = 0;
        switch (types[i]) {
            case FieldType::Bool: index = int(c.boolSettings.size()), c.boolSettings.push_back({true, true}); break;
            case FieldType::Float: index = int(c.floatSettings.size()), c.floatSettings.push_back({1, 1}); break;
            case FieldType::Int: index = int(c.intSettings.size()), c.intSettings.push_back({3, 3}); break;
            case FieldType::Long: index = int(c.longSettings.size()), c.longSettings.push_back({3, 3}); break;
            case FieldType::String: index = int(c.stringSettings.size()), c.stringSettings.push_back({"x", "x"}); break;
            case FieldType::DateTime:
                index = int(c.dateTimeSettings.size()), c.dateTimeSettings.push_back({"", ""});
                break;
            case FieldType::Double: index = int(c.doubleSettings.size()), c.doubleSettings.push_back({0.5, 0.5}); break;
        }
        c.settingInfos.push_back({static_cast<Key>(i), types[i], index});
    }
    return c;
}

const std::vector<PrefsSettings::SettingsContainer>& Layouts() {
    static const std::vector<PrefsSettings::SettingsContainer> layouts = {
        PrefsSettings::SettingsContainer::Defaults(),
        Layout({FieldType::Bool, FieldType::Int, FieldType::DateTime, FieldType::Long, FieldType::Double}),
        Layout({FieldType::String, FieldType::Double, FieldType::Long, FieldType::DateTime, FieldType::Int}),
    };
    return layouts;
}

// Every value as text, so two reads can be compared whatever their types.
std::string Snapshot() {
    std::string out;
    for (int i = 0; i < 5; ++i) {
        const Key key = static_cast<Key>(i);
        switch (PrefsSettings::GetSettingInfo(key)->fieldType) {
            case FieldType::Bool: out += PrefsSettings::GetBool(key) ? "T" : "F"; break;
            case FieldType::Float: {
                const float f = PrefsSettings::GetFloat(key);
                if (!std::isfinite(f)) std::abort();  // the file cannot hold one, and Save would refuse it
                out += fmt::format("{}", f);
                break;
            }
            case FieldType::Int: out += std::to_string(PrefsSettings::GetInt(key)); break;
            case FieldType::Long: out += std::to_string(PrefsSettings::GetLong(key)); break;
            case FieldType::String: out += PrefsSettings::GetString(key); break;
            case FieldType::DateTime: out += std::to_string(PrefsSettings::GetDateTime(key).Ticks()); break;
            case FieldType::Double: {
                const double d = PrefsSettings::GetDouble(key);
                out += std::isnan(d) ? std::string("nan") : fmt::format("{}", d);
                break;
            }
        }
        out += '\x1f';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        engine::Log::SetConsoleEnabled(false);
        fs::path d = fs::temp_directory_path() / ("hf_prefs_settings_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();

    // A document the parser refuses reads as an empty table (the prefs target covers that
    // path); writing only accepted ones keeps set-aside copies of bad files from piling up.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fs::remove(dir / engine::Prefs::kFileName);
    if (engine::ParsePrefsDocument(text)) std::ofstream(dir / engine::Prefs::kFileName, std::ios::binary) << text;

    for (const auto& layout : Layouts()) {
        engine::Prefs::ResetForTests(dir);
        PrefsSettings first;
        first.settings = layout;
        first.Init();
        const std::string read = Snapshot();

        PrefsSettings::Save();
        PrefsSettings second;
        second.settings = layout;
        engine::LogCapture log;
        second.Init();
        if (!log.Entries().empty() || Snapshot() != read) std::abort();
        PrefsSettings::ResetState();
    }
    return 0;
}
