/*
 * Binds the Java target once and sends the kit calls to it. OnSingletonInit picks the class and
 * checks for an activity; Invoke then calls the class's static method, or the activity's instance
 * method when no class was bound, while InvokeActivity goes straight to the activity. Failures
 * come back as a CallResult, which the header's templates turn into default values.
 */
#include "bridge/android/AndroidBridge.h"

#include "engine/bridge/AndroidHost.h"
#include "engine/core/Log.h"

namespace Kp {

bool AndroidBridge::OnSingletonInit() {
    engine::IAndroidHost& host = engine::AndroidHost::Current();
    if (host.HasClass(kBridgeClass)) androidBridgeClass = kBridgeClass;
    else engine::Log::Warning(std::string("AndroidBridge:OnsingletonInit can't find '") + kBridgeClass + "'");
    // The second name is tried just when the first did not bind, so the first wins if both exist.
    if (androidBridgeClass.empty()) {
        if (host.HasClass(kFallbackBridgeClass)) androidBridgeClass = kFallbackBridgeClass;
        else
            engine::Log::Warning(std::string("AndroidBridge:OnsingletonInit can't find '") + kFallbackBridgeClass +
                                 "'");
    }
    curActivity = host.HasActivity();
    // A missing activity fails the initialisation even when a class has been bound.
    if (!curActivity) {
        engine::Log::Error("AndroidManger curActivity is null !");
        return false;
    }
    return true;
}

engine::CallResult AndroidBridge::Invoke(std::string_view method, engine::JavaArgs args, engine::JavaType result) {
    AndroidBridge* bridge = Instance();
    // Without a bridge the host is not touched; the NoTarget result reads as false, 0 or empty
    // text in CallFun.
    if (!bridge) return engine::CallResult::Failed(engine::CallStatus::NoTarget);
    engine::IAndroidHost& host = engine::AndroidHost::Current();
    engine::CallResult r = !bridge->androidBridgeClass.empty()
                               ? host.CallStatic(bridge->androidBridgeClass, method, args, result)
                               : host.CallActivity(method, args, result);
    // The signature is logged because a Java method is found by its parameter types as well as its
    // name.
    if (!r.Ok()) engine::Log::ErrorF("AndroidBridge: {}({}) failed", method, engine::JavaSignature(args));
    return r;
}

engine::CallResult AndroidBridge::InvokeActivity(std::string_view method, engine::JavaArgs args,
                                                 engine::JavaType result) {
    AndroidBridge* bridge = Instance();
    if (!bridge || !bridge->curActivity) return engine::CallResult::Failed(engine::CallStatus::NoTarget);
    engine::CallResult r = engine::AndroidHost::Current().CallActivity(method, args, result);
    if (!r.Ok()) engine::Log::ErrorF("AndroidBridge: activity {}({}) failed", method, engine::JavaSignature(args));
    return r;
}

engine::JavaValue DicToMap(const StringDictionary* dictionary) {
    // A null dictionary stays a Java null, distinct from an empty map.
    if (!dictionary) return engine::JavaValue(nullptr);
    return engine::JavaValue(*dictionary);
}

}  // namespace Kp
