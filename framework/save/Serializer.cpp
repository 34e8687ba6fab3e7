/*
 * Seals text with AES-256-GCM and opens it again. Encrypt puts nonce, ciphertext and tag into one
 * buffer and encodes it as Base64; Decrypt splits the same layout, so changing a size or the order
 * makes earlier texts unreadable. Both derive the cipher key anew from the caller's key and salt,
 * and a failing OpenSSL step gives nullopt. The overloads without a salt take it from a settings
 * asset that is loaded on first use and kept until the process state is reset.
 */
#include "framework/save/Serializer.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/Assets.h"
#include "framework/save/SaveCipherSettings.h"

namespace Brightwell {

namespace {

constexpr int kKeyBytes = 32;
// 12 bytes is OpenSSL's default nonce length for GCM, so no call below sets it; another length
// would need one.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// Texts longer than this are not what the cipher is for; refusing them keeps every length an int.
constexpr std::size_t kMaxTextBytes = 1u << 24;

using Bytes = std::vector<unsigned char>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Nothing is cached: each Encrypt or Decrypt that gets this far pays for all kKeyIterations
// rounds.
std::optional<std::array<unsigned char, kKeyBytes>> DeriveKey(std::string_view key, std::string_view salt) {
    if (key.empty()) return std::nullopt;
    std::array<unsigned char, kKeyBytes> out{};
    if (PKCS5_PBKDF2_HMAC(key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), Serializer::kKeyIterations, EVP_sha256(), kKeyBytes,
                          out.data()) != 1)
        return std::nullopt;
    return out;
}

std::string ToBase64(const Bytes& bytes) {
    // Four characters for every three bytes, rounded up: 28 bytes give 40. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out(text.size() / 4 * 3);
    const int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock keeps the bytes the padding stands for.
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    out.resize(size);
    return out;
}

std::shared_ptr<SaveCipherSettings> g_settings;

const SaveCipherSettings* Settings() {
    // Only a loaded asset is kept; after a null result the next call tries again.
    if (!g_settings) g_settings = engine::Assets::Load<SaveCipherSettings>(SaveCipherSettings::kPath);
    return g_settings.get();
}

// Initialising this constant registers the reset, which drops the settings so that the next use
// loads them afresh.
const bool kStateRegistered = engine::ProcessState::Register("Serializer", [] { g_settings.reset(); });

}  // namespace

std::optional<std::string> Serializer::Encrypt(std::string_view text, std::string_view key, std::string_view salt) {
    if (text.size() > kMaxTextBytes) return std::nullopt;
    const auto derived = DeriveKey(key, salt);
    if (!derived) return std::nullopt;
    // GCM ciphertext is as long as its text, so 5 bytes of text need 12 + 5 + 16 = 33 bytes.
    Bytes out(kNonceBytes + text.size() + kTagBytes);
    // The nonce is drawn straight into the front of the output, where Decrypt finds it. It must
    // not repeat under one key, or GCM loses its protection.
    if (RAND_bytes(out.data(), kNonceBytes) != 1) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    // The order matters: the tag can be fetched only after EncryptFinal has completed it.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, derived->data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + kNonceBytes, &len,
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceBytes + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, out.data() + kNonceBytes + text.size()) != 1)
        return std::nullopt;
    return ToBase64(out);
}

std::optional<std::string> Serializer::Decrypt(std::string_view text, std::string_view key, std::string_view salt) {
    // Base64 grows a text by about a third, so twice the limit leaves room for the longest sealed
    // text.
    if (text.size() > kMaxTextBytes * 2) return std::nullopt;
    const auto bytes = FromBase64(text);
    // Fewer than 28 bytes would make the subtraction below wrap around. Exactly 28 is valid and
    // opens to an empty text.
    if (!bytes || bytes->size() < static_cast<std::size_t>(kNonceBytes + kTagBytes)) return std::nullopt;
    const auto derived = DeriveKey(key, salt);
    if (!derived) return std::nullopt;
    const std::size_t size = bytes->size() - kNonceBytes - kTagBytes;
    std::string out(size, '\0');
    // Copied because EVP_CIPHER_CTX_ctrl takes a non-const pointer and bytes is const.
    Bytes tag(bytes->end() - kTagBytes, bytes->end());
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    unsigned char* plain = reinterpret_cast<unsigned char*>(out.data());
    // DecryptUpdate writes plaintext before anything is verified. The tag must be set before
    // DecryptFinal, which does the check, and out is returned only after that succeeds.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, derived->data(), bytes->data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain, &len, bytes->data() + kNonceBytes, static_cast<int>(size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain + len, &len) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> Serializer::Encrypt(std::string_view text, std::string_view key) {
    const SaveCipherSettings* settings = Settings();
    if (!settings) return std::nullopt;
    return Encrypt(text, key, settings->salt);
}

std::optional<std::string> Serializer::Decrypt(std::string_view text, std::string_view key) {
    const SaveCipherSettings* settings = Settings();
    if (!settings) return std::nullopt;
    return Decrypt(text, key, settings->salt);
}

}  // namespace Brightwell
