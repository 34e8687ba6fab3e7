/*
 * Maps full class names to factories and builds platform implementations from them. Every access
 * goes through Get, which registers the built-in services on first use, so a later Register under
 * the same name replaces a built-in one. AssemblyCreateUntyped turns a tag into such a name.
 */
#include "bridge/extend/ImplementationRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace Kp::Extend {
namespace {

struct Registry {
    std::map<std::string, ImplementationRegistry::Factory, std::less<>> factories;
    bool builtInsDone = false;
};

Registry& Get() {
    static Registry r;
    if (!r.builtInsDone) {
        // Set before the call: a Register made from inside it comes back to Get and must not start
        // the registration again.
        r.builtInsDone = true;
        RegisterBuiltInImplementations();
    }
    return r;
}

}  // namespace

void ImplementationRegistry::Register(std::string fullName, Factory factory) {
    Get().factories[std::move(fullName)] = std::move(factory);
}

std::unique_ptr<PlatformBase> ImplementationRegistry::Create(std::string_view fullName) {
    Registry& r = Get();
    auto it = r.factories.find(fullName);
    // An empty factory also gives null, since calling an empty std::function would throw; Has
    // still answers true for that name.
    if (it == r.factories.end() || !it->second) return nullptr;
    return it->second();
}

bool ImplementationRegistry::Has(std::string_view fullName) {
    Registry& r = Get();
    return r.factories.find(fullName) != r.factories.end();
}

std::unique_ptr<PlatformBase> AssemblyCreateUntyped(const std::string& tag) {
    engine::Log::Info("AssemblyCreate " + tag);
    engine::Log::Info("AssemblyCreate platform=ANDROID");
    const std::string name = "Kp." + tag + "Android";
    std::unique_ptr<PlatformBase> impl = ImplementationRegistry::Create(name);
    if (!impl) {
        engine::Log::ErrorF("AssemblyCreate: no implementation named {}", name);
        return nullptr;
    }
    return impl;
}

void LogAssemblyTypeError(const std::string& tag, const char* wanted) {
    engine::Log::ErrorF("AssemblyCreate: Kp.{}Android is not a {}", tag, wanted);
}

}  // namespace Kp::Extend
