#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A write-through cache in front of the stored preferences for the bridge's small counters
// and time stamps: each key is read from storage once per run and kind (integer and text are
// cached apart), and served from memory after that. Writes go to the cache and the stored
// preferences; an integer write also flushes them to disk at once, a text write does not
// (the text reaches the disk with the next flush by anyone; that is intended). A key written
// around the cache is not seen once cached. Account deletion empties the cache. Main thread.
class KpPlayerPrefs {
public:
    // The cached value, else the stored one (the default when not stored), which is cached:
    // a second read of the key with another default gives the first answer.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static void SetInt(std::string_view key, std::int32_t value);
    static std::string GetStr(std::string_view key, std::string_view defaultValue);
    static void SetStr(std::string_view key, std::string_view value);

    static bool IsCached(std::string_view key);
    // Empties both caches, as a new run of the application starts with.
    static void ResetForTests();
};
