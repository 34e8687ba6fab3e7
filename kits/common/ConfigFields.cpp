/*
 * Reads typed members out of a JSON object and parses whole configuration documents. The typed
 * readers go through Get, write the target only after the type check, and report a wrong type
 * through Bad. ReadConfigFile loads the text and hands it to ParseConfigText, whose result a
 * caller can then wrap in ConfigFields. Failures show as false or nullopt plus, in most cases, a
 * log line, so bad configuration does not stop the program.
 */
#include "kits/common/ConfigFields.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace kits {

using nlohmann::json;

// Keeps a pointer to `object`, not a copy, so the document must outlive this reader. For anything
// but an object the pointer stays null, and the readers then return false without logging again.
ConfigFields::ConfigFields(const json& object, std::string_view where) : where_(where) {
    if (object.is_object()) object_ = &object;
    else engine::Log::WarningF("Kit config {}: should be an object; ignored", where_);
}

bool ConfigFields::Has(const char* key) const { return Get(key) != nullptr; }

// The result points into the document and must not be used after that changes or ends. A member
// holding JSON null is still found, so Has is true for it and the typed readers report it.
const json* ConfigFields::Get(const char* key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

std::string ConfigFields::Where(const char* key) const { return where_ + "." + key; }

// Only logs; keeping the default is up to the caller, who must leave the target alone.
void ConfigFields::Bad(const char* key, std::string_view why) const {
    engine::Log::WarningF("Kit config {}: {}; the default is kept", Where(key), why);
}

bool ConfigFields::Bool(const char* key, bool& out) const {
    const json* v = Get(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Bad(key, "should be true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool ConfigFields::Int(const char* key, int& out) const {
    const json* v = Get(key);
    if (!v) return false;
    // True for signed and unsigned integers but not for 3.0, which is stored as a floating-point
    // number and is refused below.
    if (v->is_number_integer()) {
        // Unsigned values above int64 come in as number_unsigned; both are range-checked here.
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            // Compared as unsigned, before narrowing: 2147483647 passes, while 2147483648 falls
            // through to the message at the end.
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(u);
                return true;
            }
        } else {
            // The parser stores negative integers as signed, so they come here: -2147483648
            // passes, -2147483649 does not.
            const auto i = v->get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(i);
                return true;
            }
        }
    }
    Bad(key, "should be a 32-bit integer");
    return false;
}

bool ConfigFields::Text(const char* key, std::string& out) const {
    const json* v = Get(key);
    if (!v) return false;
    if (!v->is_string()) {
        Bad(key, "should be a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool ConfigFields::TextMap(const char* key, std::map<std::string, std::string>& out) const {
    const json* v = Get(key);
    if (!v) return false;
    if (!v->is_object()) {
        Bad(key, "should be an object of texts");
        return false;
    }
    // Merges into `out`: equal keys are overwritten and other entries stay. The result is true
    // even if members were skipped.
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
        else engine::Log::WarningF("Kit config {}.{}: should be a text; skipped", Where(key), it.key());
    }
    return true;
}

bool ConfigFields::BoolMap(const char* key, std::map<std::string, bool>& out) const {
    const json* v = Get(key);
    if (!v) return false;
    if (!v->is_object()) {
        Bad(key, "should be an object of booleans");
        return false;
    }
    // Merges in the same way, so defaults already in `out` survive unless a boolean replaces them.
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (it.value().is_boolean()) out[it.key()] = it.value().get<bool>();
        else engine::Log::WarningF("Kit config {}.{}: should be true or false; skipped", Where(key), it.key());
    }
    return true;
}

std::optional<json> ParseConfigText(std::string_view text, std::string_view what, std::size_t maxBytes) {
    // Checked before parsing, so an oversized text costs no parsing work; exactly `maxBytes` is
    // still accepted.
    if (text.size() > maxBytes) {
        engine::Log::ErrorF("Kit config {}: {} bytes is over the limit of {}; ignored", what, text.size(), maxBytes);
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value, which has to be tested before
    // the document is used.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        engine::Log::ErrorF("Kit config {}: not valid JSON; ignored", what);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        engine::Log::ErrorF("Kit config {}: should be a JSON object; ignored", what);
        return std::nullopt;
    }
    return doc;
}

std::optional<json> ReadConfigFile(const std::filesystem::path& path, std::size_t maxBytes) {
    engine::ReadFileError error = engine::ReadFileError::None;
    std::optional<std::string> text = engine::ReadFile(path, maxBytes, &error);
    if (!text) {
        // Other read errors also give nullopt, without a message from this function.
        if (error == engine::ReadFileError::Missing)
            engine::Log::ErrorF("Kit config {}: no such file; the built-in defaults are used", path.string());
        return std::nullopt;
    }
    return ParseConfigText(*text, path.string(), maxBytes);
}

}  // namespace kits
