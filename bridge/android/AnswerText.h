#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kp {

// Reading the kit's answer texts. They come from outside the game: everything here accepts
// any bytes and never throws.
namespace AnswerText {

// Splits at "#" into at most maxParts parts; the last part keeps any further "#".
std::vector<std::string> Split(std::string_view text, size_t maxParts);
// Splits at every "#".
std::vector<std::string> SplitAll(std::string_view text);
// Empty or only white space.
bool IsBlank(std::string_view text);
// A 32-bit integer with optional surrounding white space and sign; nullopt for anything else.
std::optional<std::int32_t> ParseInt(std::string_view text);

// Parses a JSON object. Nullopt for blank text (callers use an empty record then) and for
// text that is not a JSON object, the latter with a warning naming `what`.
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view what);

// Members of a JSON record: a member that is missing or of another type keeps the default
// (the wrong type with a warning naming `what`).
void Read(const nlohmann::json& object, const char* key, std::string& out, std::string_view what);
void Read(const nlohmann::json& object, const char* key, std::int32_t& out, std::string_view what);
void Read(const nlohmann::json& object, const char* key, bool& out, std::string_view what);
void WrongType(const char* key, const char* expected, std::string_view what);
// A list of records, each read with R::FromJson(json, what); elements that are not objects
// are skipped.
template <class R>
void ReadList(const nlohmann::json& object, const char* key, std::vector<R>& out, std::string_view what) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) {
        WrongType(key, "a list", what);
        return;
    }
    out.clear();
    for (const nlohmann::json& e : *it)
        if (e.is_object()) out.push_back(R::FromJson(e, what));
}

// JSON text of a record for logs and for sending; invalid UTF-8 is replaced, never thrown.
std::string Dump(const nlohmann::ordered_json& j);

}  // namespace AnswerText
}  // namespace Kp
