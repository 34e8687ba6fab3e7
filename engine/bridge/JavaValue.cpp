/*
 * Reads typed values out of call results and describes call arguments as signature letters or log
 * text. The readers need both an Ok status and a value of exactly the asked type, so callers can
 * read a result without checking it first.
 */
#include "engine/bridge/JavaValue.h"

#include <fmt/format.h>

namespace engine {

bool CallResult::AsBool(bool fallback) const {
    // Nothing is converted: an int result of 1 read as a bool gives the fallback.
    if (const bool* b = std::get_if<bool>(&value); b && Ok()) return *b;
    return fallback;
}

std::int32_t CallResult::AsInt(std::int32_t fallback) const {
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value); i && Ok()) return *i;
    return fallback;
}

std::string CallResult::AsText() const {
    if (const std::string* s = std::get_if<std::string>(&value); s && Ok()) return *s;
    return {};
}

char JavaTypeLetter(const JavaValue& value) {
    // Indexed by the variant's alternative, so the letters must follow the order of JavaValue's
    // types. The assert catches a changed count but not a swapped order.
    static constexpr char kLetters[] = {'n', 's', 'i', 'l', 'd', 'f', 'z', 'm'};
    static_assert(sizeof(kLetters) == std::variant_size_v<JavaValue>);
    return kLetters[value.index()];
}

std::string JavaSignature(const JavaArgs& args) {
    std::string sig;
    sig.reserve(args.size());
    // A String, an int and a boolean give "siz"; no arguments give an empty string.
    for (const JavaValue& a : args) sig.push_back(JavaTypeLetter(a));
    return sig;
}

char JavaResultLetter(JavaType type) {
    switch (type) {
        case JavaType::Void: return 'v';
        case JavaType::Bool: return 'z';
        case JavaType::Int: return 'i';
        case JavaType::Text: return 's';
    }
    return 'v';
}

std::string JavaValueToString(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int32_t i) const { return fmt::format("{}", i); }
        // The suffix tells a long from an int in logs: 5L against 5.
        std::string operator()(std::int64_t l) const { return fmt::format("{}L", l); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(float f) const { return fmt::format("{}f", f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const JavaMap& m) const {
            std::string out = "{";
            for (size_t i = 0; i < m.size(); ++i) {
                if (i) out += ", ";
                out += m[i].first + "=" + m[i].second;
            }
            return out + "}";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace engine
