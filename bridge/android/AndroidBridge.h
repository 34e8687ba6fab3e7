#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "bridge/extend/Singleton.h"
#include "engine/bridge/JavaValue.h"

namespace Kp {

// A dictionary of texts as the kit's calls take it, in its enumeration order.
using StringDictionary = engine::JavaMap;

// The host bridge: every call into the kit's Java side goes through here. It binds the kit's
// bridge class (under either of its two names) and the current activity once, at the first
// call; kit methods are then static methods of that class, or, without it, instance methods
// of the activity. Main thread only.
class AndroidBridge : public Extend::Singleton<AndroidBridge> {
public:
    static constexpr std::string_view kFullTypeName = "Kp.AndroidBridge";
    static constexpr const char* kBridgeClass = "com.corlune.game.AndroidBridge";
    static constexpr const char* kFallbackBridgeClass = "androidx.appcompat.app.nat.qx.AB";

    AndroidBridge() = default;
    bool OnSingletonInit() override;

    bool curActivity = false;        // the activity is bound
    std::string androidBridgeClass;  // the bound class; empty when there is none

    // A kit method with no result, or with a result R of bool, std::int32_t or std::string.
    // Arguments keep their C++ type as the Java parameter type (std::string/const char* ->
    // String, std::int32_t -> int, std::int64_t -> long, double, float, bool, a map from
    // DicToMap). A failed call logs and gives false, 0 or "".
    template <class R = void, class... A>
    static R CallFun(std::string_view method, A&&... args) {
        engine::JavaArgs javaArgs{ToJava(std::forward<A>(args))...};
        if constexpr (std::is_void_v<R>) Invoke(method, std::move(javaArgs), engine::JavaType::Void);
        else return Read<R>(Invoke(method, std::move(javaArgs), TypeOf<R>()));
    }
    // An instance method of the activity; without an activity nothing happens and the
    // result is false, or null for std::optional<std::string>.
    template <class R = void, class... A>
    static R CallActivityFun(std::string_view method, A&&... args) {
        engine::JavaArgs javaArgs{ToJava(std::forward<A>(args))...};
        if constexpr (std::is_void_v<R>) InvokeActivity(method, std::move(javaArgs), engine::JavaType::Void);
        else return Read<R>(InvokeActivity(method, std::move(javaArgs), TypeOf<R>()));
    }

    static engine::CallResult Invoke(std::string_view method, engine::JavaArgs args, engine::JavaType result);
    static engine::CallResult InvokeActivity(std::string_view method, engine::JavaArgs args, engine::JavaType result);

private:
    template <class>
    static constexpr bool kUnsupported = false;

    template <class X>
    static engine::JavaValue ToJava(X&& x) {
        using D = std::remove_cvref_t<X>;
        if constexpr (std::is_same_v<D, bool>) return engine::JavaValue(static_cast<bool>(x));
        else if constexpr (std::is_same_v<D, std::int32_t>) return engine::JavaValue(static_cast<std::int32_t>(x));
        else if constexpr (std::is_same_v<D, long> || std::is_same_v<D, long long>)
            return engine::JavaValue(static_cast<std::int64_t>(x));
        else if constexpr (std::is_same_v<D, double>) return engine::JavaValue(static_cast<double>(x));
        else if constexpr (std::is_same_v<D, float>) return engine::JavaValue(static_cast<float>(x));
        else if constexpr (std::is_same_v<D, engine::JavaValue>) return engine::JavaValue(std::forward<X>(x));
        else if constexpr (std::is_same_v<D, engine::JavaMap>) return engine::JavaValue(std::forward<X>(x));
        else if constexpr (std::is_convertible_v<const D&, std::string_view>)
            return engine::JavaValue(std::string(std::string_view(x)));
        else static_assert(kUnsupported<D>, "no Java parameter type for this argument");
    }

    template <class R>
    static constexpr engine::JavaType TypeOf() {
        if constexpr (std::is_same_v<R, bool>) return engine::JavaType::Bool;
        else if constexpr (std::is_same_v<R, std::int32_t>) return engine::JavaType::Int;
        else if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, std::optional<std::string>>)
            return engine::JavaType::Text;
        else static_assert(kUnsupported<R>, "kit results are bool, std::int32_t or text");
    }

    template <class R>
    static R Read(const engine::CallResult& r) {
        if constexpr (std::is_same_v<R, bool>) return r.AsBool(false);
        else if constexpr (std::is_same_v<R, std::int32_t>) return r.AsInt(0);
        else if constexpr (std::is_same_v<R, std::string>) return r.AsText();
        else {
            if (!r.Ok() || r.IsNull()) return std::nullopt;
            return r.AsText();
        }
    }
};

// The Java map for a kit call: null for a null dictionary, else the entries in order.
engine::JavaValue DicToMap(const StringDictionary* dictionary);

}  // namespace Kp
