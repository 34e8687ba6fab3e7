/*
 * Builds one-line JSON objects by joining strings, with each key and text value going through
 * Quote first.
 */
#include "bridge/tj/TjJson.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Kp {

std::string TjJson::Quote(std::string_view text) {
    // An indent of -1 keeps the text on one line, and false leaves valid UTF-8 unescaped. The
    // replace handler prevents the exception that dump throws by default on malformed bytes.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string TjJson::FlatObject(const StringDictionary& entries) {
    std::string out = "{";
    for (const auto& [key, value] : entries) {
        // A length above 1 means a member already follows the brace.
        if (out.size() > 1) out += ',';
        out += Quote(key);
        out += ':';
        out += Quote(value);
    }
    out += '}';
    return out;
}

std::string TjJson::TextMember(std::string_view key, std::string_view value) {
    return "{" + Quote(key) + ":" + Quote(value) + "}";
}

std::string TjJson::JsonMember(std::string_view key, std::string_view json) {
    if (nlohmann::json::accept(json)) return "{" + Quote(key) + ":" + std::string(json) + "}";
    engine::Log::WarningF("TjManager: the value of '{}' is not JSON; it is sent as a text", key);
    return TextMember(key, json);
}

}  // namespace Kp
