#pragma once

#include <cstdint>
#include <string_view>

namespace Brightwell {

// The legacy 32-bit string hash that turns run-time names (save records, particles, clouds,
// floating-text styles) into keys. Its values are baked into every existing save file, so it
// must never change: it works on UTF-16 code units, feeds even positions and odd positions
// into two djb2-style halves, and a unit of 0 ends the name early.
class LegacyStringHasher {
public:
    constexpr void Add(char16_t unit) {
        if (done_) return;
        if (unit == 0) {
            done_ = true;
            return;
        }
        std::uint32_t& h = odd_ ? h2_ : h1_;
        h = (h * 33u) ^ static_cast<std::uint32_t>(unit);
        odd_ = !odd_;
    }
    constexpr std::int32_t Result() const { return static_cast<std::int32_t>(h1_ + h2_ * 1566083941u); }

private:
    std::uint32_t h1_ = 5381u;
    std::uint32_t h2_ = 5381u;
    bool odd_ = false;
    bool done_ = false;
};

// Calls unit(char16_t) for each UTF-16 code unit of a UTF-8 text. A malformed sequence (bad
// lead or continuation byte, overlong form, surrogate, beyond U+10FFFF) gives one U+FFFD and
// decoding goes on after the bytes that were taken, so any bytes have a key.
template <class F>
constexpr void ForEachUtf16Unit(std::string_view utf8, F&& unit) {
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            unit(static_cast<char16_t>(b0));
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
            cp = b0 & 0x1Fu;
            min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            cp = b0 & 0x0Fu;
            min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            cp = b0 & 0x07u;
            min = 0x10000;
        }
        if (len == 0) {
            unit(u'\uFFFD');
            ++i;
            continue;
        }
        std::size_t taken = 1;
        bool ok = true;
        while (taken < len) {
            if (i + taken >= n) {
                ok = false;
                break;
            }
            const auto b = static_cast<unsigned char>(utf8[i + taken]);
            if ((b & 0xC0u) != 0x80u) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3Fu);
            ++taken;
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        i += taken;
        if (!ok) {
            unit(u'\uFFFD');
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
            unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(cp));
        }
    }
}

constexpr std::int32_t GetLegacyHash(std::u16string_view units) {
    LegacyStringHasher h;
    for (char16_t c : units) h.Add(c);
    return h.Result();
}

// Names in our sources and data are UTF-8; the key is that of their UTF-16 form.
constexpr std::int32_t GetLegacyHash(std::string_view utf8) {
    LegacyStringHasher h;
    ForEachUtf16Unit(utf8, [&h](char16_t c) { h.Add(c); });
    return h.Result();
}

}  // namespace Brightwell
