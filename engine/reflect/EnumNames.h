#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// Name tables for enumerations used in data. Data files may store a member's name or its
// number; both are checked strictly (names are case-sensitive, numbers must be a member's
// value, or for flag enums a combination of member bits).
//
// Declare a table at global scope (after the enum's namespace is closed):
//
//   ENGINE_ENUM_NAMES(Game::ItemKind, {Game::ItemKind::Fish, "Fish"}, {Game::ItemKind::Crab, "Crab"})
//   ENGINE_FLAG_NAMES(Game::Mask, {Game::Mask::A, "A"}, {Game::Mask::B, "B"})
//
// or specialise engine::EnumTraits<E> by hand with `entries` and `flags`.
namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTraits;  // specialise: static constexpr EnumEntry<E> entries[]; static constexpr bool flags;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::entries[0];
    { EnumTraits<E>::flags } -> std::convertible_to<bool>;
};

namespace enum_detail {

template <class E>
using Under = std::underlying_type_t<E>;

template <class E>
constexpr uint64_t Bits(E v) {
    return static_cast<uint64_t>(static_cast<std::make_unsigned_t<Under<E>>>(static_cast<Under<E>>(v)));
}

template <class E>
constexpr uint64_t AllFlagBits() {
    uint64_t all = 0;
    for (const auto& e : EnumTraits<E>::entries) all |= Bits(e.value);
    return all;
}

template <class E>
const EnumEntry<E>* FindByName(std::string_view name) {
    for (const auto& e : EnumTraits<E>::entries)
        if (e.name == name) return &e;
    return nullptr;
}

template <class E>
const EnumEntry<E>* FindByValue(E v) {
    for (const auto& e : EnumTraits<E>::entries)
        if (e.value == v) return &e;
    return nullptr;
}

}  // namespace enum_detail

// A member's name; a flag combination as "A|B"; anything else as its number.
template <NamedEnum E>
std::string EnumToString(E value) {
    if (const auto* e = enum_detail::FindByValue(value)) return std::string(e->name);
    if constexpr (EnumTraits<E>::flags) {
        uint64_t bits = enum_detail::Bits(value);
        if (bits != 0 && (bits & ~enum_detail::AllFlagBits<E>()) == 0) {
            std::string out;
            uint64_t covered = 0;
            for (const auto& e : EnumTraits<E>::entries) {
                uint64_t b = enum_detail::Bits(e.value);
                if (b != 0 && (bits & b) == b && (covered & b) != b) {
                    if (!out.empty()) out += '|';
                    out += e.name;
                    covered |= b;
                }
            }
            if (covered == bits) return out;
        }
    }
    return std::to_string(static_cast<int64_t>(static_cast<enum_detail::Under<E>>(value)));
}

// Exact, case-sensitive member name; flag enums also take "A|B" (no spaces).
template <NamedEnum E>
bool EnumTryParse(std::string_view text, E& out) {
    if (const auto* e = enum_detail::FindByName<E>(text)) {
        out = e->value;
        return true;
    }
    if constexpr (EnumTraits<E>::flags) {
        if (text.empty()) return false;
        uint64_t bits = 0;
        size_t start = 0;
        while (true) {
            size_t bar = text.find('|', start);
            std::string_view part =
                text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
            const auto* e = enum_detail::FindByName<E>(part);
            if (!e) return false;
            bits |= enum_detail::Bits(e->value);
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        out = static_cast<E>(static_cast<enum_detail::Under<E>>(bits));
        return true;
    }
    return false;
}

// A number from data: a member's value, or for flag enums any combination of member bits.
template <NamedEnum E>
bool EnumTryFromNumber(int64_t number, E& out) {
    using U = enum_detail::Under<E>;
    if constexpr (std::is_signed_v<U>) {
        if (number < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
            number > static_cast<int64_t>(std::numeric_limits<U>::max()))
            return false;
    } else {
        if (number < 0 || static_cast<uint64_t>(number) > static_cast<uint64_t>(std::numeric_limits<U>::max()))
            return false;
    }
    E v = static_cast<E>(static_cast<U>(number));
    if (enum_detail::FindByValue(v)) {
        out = v;
        return true;
    }
    if constexpr (EnumTraits<E>::flags) {
        if ((enum_detail::Bits(v) & ~enum_detail::AllFlagBits<E>()) == 0) {
            out = v;
            return true;
        }
    }
    return false;
}

}  // namespace engine

#define ENGINE_ENUM_TABLE_(E, isFlags, ...)                              \
    template <>                                                          \
    struct engine::EnumTraits<E> {                                       \
        static constexpr bool flags = isFlags;                           \
        static constexpr engine::EnumEntry<E> entries[] = {__VA_ARGS__}; \
    };

#define ENGINE_ENUM_NAMES(E, ...) ENGINE_ENUM_TABLE_(E, false, __VA_ARGS__)
#define ENGINE_FLAG_NAMES(E, ...) ENGINE_ENUM_TABLE_(E, true, __VA_ARGS__)
