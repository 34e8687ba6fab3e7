#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "bridge/extend/PlatformBase.h"

namespace Kp::Extend {

// The platform implementations by full class name ("Kp.CoreAndroid"): the managers ask for
// "Kp." + tag + "Android" here instead of looking a class up by reflection.
class ImplementationRegistry {
public:
    using Factory = std::function<std::unique_ptr<PlatformBase>()>;

    // Replaces an earlier registration of the name.
    static void Register(std::string fullName, Factory factory);
    // Null when the name is not registered.
    static std::unique_ptr<PlatformBase> Create(std::string_view fullName);
    static bool Has(std::string_view fullName);
};

// Registers the services this build has (defined in bridge/BuiltInImplementations.cpp);
// the registry calls it once before its first lookup.
void RegisterBuiltInImplementations();

// The manager's platform set-up: logs "AssemblyCreate " + tag and "AssemblyCreate
// platform=ANDROID", builds "Kp." + tag + "Android", checks that it is a V and calls its
// init. Null, with an error logged, when no such implementation is registered or it is of
// another type.
std::unique_ptr<PlatformBase> AssemblyCreateUntyped(const std::string& tag);
void LogAssemblyTypeError(const std::string& tag, const char* wanted);

template <class V>
std::unique_ptr<V> AssemblyCreate(const std::string& tag) {
    std::unique_ptr<PlatformBase> impl = AssemblyCreateUntyped(tag);
    if (!impl) return nullptr;
    V* typed = dynamic_cast<V*>(impl.get());
    if (!typed) {
        LogAssemblyTypeError(tag, typeid(V).name());
        return nullptr;
    }
    impl.release();
    std::unique_ptr<V> out(typed);
    out->init();
    return out;
}

}  // namespace Kp::Extend
