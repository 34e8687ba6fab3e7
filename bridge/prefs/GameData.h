#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/DateTime.h"

namespace KPTOOL {

// A typed front on the stored preferences for the bridge's features: integers and flags go
// through the write-through cache, the other kinds straight to storage; every write flushes.
// Nothing in this edition calls it.
class GameData {
public:
    static std::int32_t GetInt(std::string_view name, std::int32_t defaultValue);
    static void SetInt(std::string_view name, std::int32_t value);
    // The cached integer (default 1 or 0) equals 1.
    static bool GetBool(std::string_view name, bool defaultValue);
    static void SetBool(std::string_view name, bool value);
    static float GetFloat(std::string_view name, float defaultValue);
    static void SetFloat(std::string_view name, float value);
    static std::string GetString(std::string_view name, std::string_view defaultValue);
    static void SetString(std::string_view name, std::string_view value);

    // False, and `value` left as it was, when nothing is stored, the text is blank or it is no
    // date and time.
    static bool TryGetDateTime(std::string_view name, Brightwell::DateTime& value);
    static Brightwell::DateTime GetDateTime(std::string_view name, const Brightwell::DateTime& defaultValue);
    static void SetDateTime(std::string_view name, const Brightwell::DateTime& value);

    // Remove stored keys and flush. The cache is left alone: a key read through it before
    // keeps its old value for the rest of the run.
    static void Delete(std::string_view name);
    static void DeleteAll();
};

}  // namespace KPTOOL
