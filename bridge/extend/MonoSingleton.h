#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bridge/extend/ImplementationRegistry.h"
#include "bridge/extend/SingletonCreation.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace Kp::Extend {

// Base of the kit's service managers (T, the manager) with their platform implementation
// (V, the service's platform base). A manager is created on first use on a scene object that
// bears its type's name, so the kit's answers, sent as messages to that name, find it; it
// survives scene changes and lives until the application ends. T declares
// `static constexpr std::string_view kTypeName` ("CoreManager").
template <class T, class V>
class MonoSingleton : public engine::Component {
public:
    // The manager, created on first use; null once a manager object of this type has been
    // destroyed (the application is quitting) or when there is no world.
    static T* Instance() {
        static const bool registered =
            engine::ProcessState::Register(("Kp." + std::string(T::kTypeName)).c_str(), &MonoSingleton::ResetForTests);
        (void)registered;
        if (applicationIsQuitting) return nullptr;
        return FindOrCreateSingleton(mInstance, Rules(), [](T* t) {
            t->mTag = TagOf(std::string(T::kTypeName));
            t->mInterface = AssemblyCreate<V>(t->mTag);
            t->init();
        });
    }

    // The manager when one exists; never creates one (for the moments the world is going away).
    static T* Existing() { return applicationIsQuitting ? nullptr : mInstance.Get(); }
    static bool ApplicationIsQuitting() { return applicationIsQuitting; }
    static void ResetForTests() {
        mInstance = nullptr;
        applicationIsQuitting = false;
    }

    const std::string& Tag() const { return mTag; }
    V* Interface() const { return mInterface.get(); }
    // Tests feed answers through a platform of their own.
    void SetInterfaceForTests(std::unique_ptr<V> platform) { mInterface = std::move(platform); }

    // A manager is only destroyed when the application ends: from then on there is none.
    void OnDestroy() final {
        engine::Log::InfoF("{} destroyed; no new one in this run", T::kTypeName);
        applicationIsQuitting = true;
        mInstance = nullptr;
    }

    // The type's name with every "Manager" removed: "CoreManager" -> "Core".
    static std::string TagOf(std::string name) {
        for (size_t at; (at = name.find("Manager")) != std::string::npos;) name.erase(at, 7);
        return name;
    }

protected:
    // The manager's init: creates the Android implementation directly when none is set.
    template <class Impl>
    void CreateInterfaceIfMissing() {
        if (mInterface) return;
        mInterface = std::make_unique<Impl>();
        mInterface->init();
    }
    // The implementation, or a base that does nothing when there is none.
    V& Platform() {
        if (mInterface) return *mInterface;
        static V empty;
        return empty;
    }

    std::string mTag;
    std::unique_ptr<V> mInterface;

private:
    // A manager lives on the object named after its type (one already there takes it) and a
    // manager placed in a scene is left where it is.
    static const SingletonRules& Rules() {
        static const SingletonRules rules{.typeName = T::kTypeName,
                                          .objectName = std::string(T::kTypeName),
                                          .severalFoundError = "More than 1!",
                                          .logNewInstance = true,
                                          .useObjectOfTheName = true};
        return rules;
    }

    static inline engine::Ref<T> mInstance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Kp::Extend
