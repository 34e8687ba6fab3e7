#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A stored value keeps the type it was set with.
using PrefValue = std::variant<std::int32_t, float, std::string>;
using PrefsMap = std::map<std::string, PrefValue, std::less<>>;

struct PrefsLimits {
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr std::size_t kMaxKeyBytes = 1024;
    static constexpr std::size_t kMaxStringBytes = 1u << 20;
};

// The prefs file is a JSON document:
//   {"version": 1, "values": {"<key>": {"int": 3}, "<key>": {"float": 0.5}, "<key>": {"string": "x"}}}
// Parsing is strict (any other shape, a duplicate key, a value out of its type's range or over
// a limit makes the whole document bad) and event-driven, so a hostile file cannot build a
// large tree in memory. `error` (optional) receives the reason.
std::optional<PrefsMap> ParsePrefsDocument(std::string_view text, std::string* error = nullptr);
std::string SerializePrefsDocument(const PrefsMap& values);

// Stored preferences, in the style of the player prefs of a game engine: one process-wide
// table kept in prefs.json in the data folder, loaded on first use (or by Load) and written
// only by Save, atomically.
//
// Values keep their type: a key set with SetInt read back with GetFloat or GetString
// returns the default, exactly as for a missing key. Setting a key with another type
// replaces it.
//
// A damaged file is logged, renamed aside to prefs.json.bad-<n> (never overwritten) and read
// as empty. A file that cannot be read at all (the folder or the file refuses, or it is no
// regular file) is not called damaged: it is read as empty and left in place, and Save
// refuses to write over it. Keys, strings and the file are bounded (PrefsLimits); Set calls over a limit, with
// invalid UTF-8 or (for floats) NaN or infinity are refused with a log, and Set/Delete return
// false when refused.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Writes the file if anything changed since the last load or save. False (logged) when
    // the write failed or is refused; the table in memory is kept either way. While the
    // FileWriteQueue is on, the write is queued and true means handed over: a write that fails
    // later is logged and leaves the table unsaved, so the next Save tries again.
    static bool Save();
    // (Re)reads the file (after any queued write of it), dropping unsaved changes. False when the file was damaged or
    // unreadable (the table is then empty); a missing file is an empty table and true.
    static bool Load();

    // While blocked, Save and every Set/Delete are refused with a log. Account deletion
    // blocks writes so nothing re-creates the deleted file before the game quits.
    static void SetWriteBlocked(bool blocked);
    static bool WriteBlocked();

    // prefs.json in the folder in use (the data folder unless a test chose another).
    static std::filesystem::path FilePath();

    // Forgets the table and the write block and uses `folder` instead of the data folder
    // (an empty path goes back to the data folder); the next call loads from there.
    static void ResetForTests(const std::filesystem::path& folder);

    static std::optional<PrefsMap> ParseForTest(std::string_view text) { return ParsePrefsDocument(text); }
};

}  // namespace engine
