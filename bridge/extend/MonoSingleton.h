#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/extend/ImplementationRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
        static const bool registered = engine::ProcessState::Register(("Kp." + std::string(T::kTypeName)).c_str(),
                                                                      &MonoSingleton::ResetForTests);
        (void)registered;
        if (applicationIsQuitting) return nullptr;
        if (T* t = mInstance.Get()) return t;
        engine::World* world = engine::World::Current();
        if (!world) {
            engine::Log::ErrorF("{}: no world to live in", T::kTypeName);
            return nullptr;
        }
        std::vector<T*> found;
        world->FindAll([&](engine::GameObject* g) {
            for (T* c : g->GetComponents<T>()) found.push_back(c);
            return false;
        });
        if (!found.empty()) {
            // One placed in a scene in advance is taken over as it is.
            mInstance = found.front();
            if (found.size() > 1) engine::Log::Error("More than 1!");
            return found.front();
        }
        const std::string name(T::kTypeName);
        engine::Log::Info("Instance Name: " + name);
        engine::GameObject* object = world->Find(name);
        if (!object) object = world->CreateGameObject(name);
        T* t = object->template AddComponent<T>();
        mInstance = t;
        t->mTag = TagOf(name);
        t->mInterface = AssemblyCreate<V>(t->mTag);
        t->init();
        world->DontDestroyOnLoad(object);
        return t;
    }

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
    static inline engine::Ref<T> mInstance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Kp::Extend
