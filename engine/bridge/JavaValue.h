#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// An ordered text-to-text map, sent to the Java side as a java.util.HashMap filled in this order.
using JavaMap = std::vector<std::pair<std::string, std::string>>;

// One argument of a call into the Java side. The alternative picks the Java parameter type
// (String, int, long, double, float, boolean, HashMap); nullptr is a null object reference.
using JavaValue = std::variant<std::nullptr_t, std::string, std::int32_t, std::int64_t, double, float, bool, JavaMap>;
using JavaArgs = std::vector<JavaValue>;

// What the caller reads back from a call. Java resolves the method by name, parameter types
// and return type, so the expected result type is part of every call.
enum class JavaType { Void, Bool, Int, Text };

// A returned value: nothing (void or a null String), a boolean, an int or a String.
using JavaResult = std::variant<std::monostate, bool, std::int32_t, std::string>;

enum class CallStatus {
    Ok,
    NoSuchMethod,  // the target has no method of that name, parameter types and return type
    NoTarget,      // no such class, or no activity
};

struct CallResult {
    CallStatus status = CallStatus::NoTarget;
    JavaResult value;

    static CallResult Void() { return {CallStatus::Ok, std::monostate{}}; }
    static CallResult Bool(bool b) { return {CallStatus::Ok, b}; }
    static CallResult Int(std::int32_t i) { return {CallStatus::Ok, i}; }
    static CallResult Text(std::string s) { return {CallStatus::Ok, std::move(s)}; }
    static CallResult NullText() { return {CallStatus::Ok, std::monostate{}}; }
    static CallResult Failed(CallStatus s) { return {s, std::monostate{}}; }

    bool Ok() const { return status == CallStatus::Ok; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    // The value as the given type; a failed call, a null or a value of another type reads as
    // the fallback (false, 0, "").
    bool AsBool(bool fallback = false) const;
    std::int32_t AsInt(std::int32_t fallback = 0) const;
    std::string AsText() const;
};

// One letter per parameter, as the kit catalogue writes signatures: s String, i int, l long,
// d double, f float, z boolean, m HashMap, n null.
char JavaTypeLetter(const JavaValue& value);
std::string JavaSignature(const JavaArgs& args);
// v void, z boolean, i int, s String.
char JavaResultLetter(JavaType type);
// For logs: the argument as text (maps as {k=v, ...}).
std::string JavaValueToString(const JavaValue& value);

}  // namespace engine
