#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brightwell {

// Text enciphering of the serialiser. The save file itself is not enciphered; nothing calls these
// yet. A text is sealed with AES-256-GCM under a key drawn from `key` and the authored salt
// (PBKDF2-HMAC-SHA256), a fresh nonce each time, and written as Base64; opening checks the tag,
// so a wrong key or a changed text gives nothing rather than garbage.
class Serializer {
public:
    static constexpr int kKeyIterations = 100000;

    // With the salt of settings/SaveCipherSettings.json; nothing when those settings cannot be
    // read (the loader logs why), the key is empty, or a text does not open with it.
    static std::optional<std::string> Encrypt(std::string_view text, std::string_view key);
    static std::optional<std::string> Decrypt(std::string_view text, std::string_view key);

    // The same with a salt given.
    static std::optional<std::string> Encrypt(std::string_view text, std::string_view key, std::string_view salt);
    static std::optional<std::string> Decrypt(std::string_view text, std::string_view key, std::string_view salt);
};

}  // namespace Brightwell
