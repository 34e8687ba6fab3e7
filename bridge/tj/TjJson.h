#pragma once

#include <string>
#include <string_view>

#include "bridge/android/AndroidBridge.h"

namespace Kp {

// The small JSON texts the statistics service sends. Keys and values come from game data and
// from the kit (level identifiers, artifact names), so every text is written as a JSON string
// with quotes, backslashes and control characters escaped, and bytes that are not UTF-8
// replaced: whatever goes in, the kit receives one valid JSON object.
class TjJson {
public:
    // A JSON string literal, quotes included.
    static std::string Quote(std::string_view text);
    // {"k1":"v1","k2":"v2"} in the dictionary's order; {} when empty.
    static std::string FlatObject(const StringDictionary& entries);
    // {"key":"value"}.
    static std::string TextMember(std::string_view key, std::string_view value);
    // {"key":<json>}, the value inserted unchanged when it is one valid JSON document;
    // anything else is logged and sent as a text, so the object stays valid.
    static std::string JsonMember(std::string_view key, std::string_view json);
};

}  // namespace Kp
