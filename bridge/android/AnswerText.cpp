/*
 * Reads the kit's answer texts leniently and writes JSON without throwing on malformed text. Split
 * cuts '#'-separated answers, ParseInt reads a whole number, and ParseObject gives a JSON object
 * whose fields the Read overloads copy out one by one. A Read that finds no usable value leaves
 * the caller's variable alone, so callers set their defaults first.
 */
#include "bridge/android/AnswerText.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"

namespace Kp::AnswerText {

using nlohmann::json;

// The last piece takes the whole remainder, separators included: "a#b#c" with maxParts 2 gives "a"
// and "b#c". An empty text gives one empty piece, and maxParts 0 gives none.
std::vector<std::string> Split(std::string_view text, size_t maxParts) {
    std::vector<std::string> parts;
    if (maxParts == 0) return parts;
    size_t start = 0;
    // The + 1 keeps room for the remainder added after the loop.
    while (parts.size() + 1 < maxParts) {
        const size_t at = text.find('#', start);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::vector<std::string> SplitAll(std::string_view text) { return Split(text, std::numeric_limits<size_t>::max()); }

namespace {
// A fixed list does not depend on the locale and also takes negative char values, which
// std::isspace must not be given.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (!IsSpace(c)) return false;
    return true;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so the plus is removed by hand. The second
    // sign test keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end test refuses trailing text such as "12a"; the error code covers values out of range
    // such as "2147483648".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<json> ParseObject(std::string_view text, std::string_view what) {
    // Blank text gives nullopt silently, while text that is present but unreadable is logged.
    if (IsBlank(text)) return std::nullopt;
    // With exceptions off, a syntax error gives a discarded value, which is tested next.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::WarningF("{}: the answer is not a JSON object; ignored", what);
        return std::nullopt;
    }
    return doc;
}

void WrongType(const char* key, const char* expected, std::string_view what) {
    engine::Log::WarningF("{}: \"{}\" should be {}; the default is kept", what, key, expected);
}

void Read(const json& object, const char* key, std::string& out, std::string_view what) {
    auto it = object.find(key);
    // A missing key and a JSON null both mean "not given": the default stays and nothing is
    // logged.
    if (it == object.end() || it->is_null()) return;
    if (it->is_string()) out = it->get<std::string>();
    else WrongType(key, "a text", what);
}

void Read(const json& object, const char* key, std::int32_t& out, std::string_view what) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // A number written with a fraction, even 3.0, is not an integer here and ends in the warning.
    if (it->is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so each kind is range-checked in
        // its own 64-bit type before narrowing. Otherwise 4294967297 would be cut to 1.
        if (it->is_number_unsigned()) {
            const auto u = it->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                out = static_cast<std::int32_t>(u);
                return;
            }
        } else {
            const auto i = it->get<std::int64_t>();
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
                out = static_cast<std::int32_t>(i);
                return;
            }
        }
    }
    // Shared by values of another type and integers that do not fit.
    WrongType(key, "a 32-bit integer", what);
}

void Read(const json& object, const char* key, bool& out, std::string_view what) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else WrongType(key, "true or false", what);
}

std::string Dump(const nlohmann::ordered_json& j) {
    // An indent of -1 writes one compact line. The replace handler puts a replacement character
    // for invalid UTF-8, where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Kp::AnswerText
