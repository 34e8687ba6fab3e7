#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace KPTOOL {

// The one operation of a bridge component singleton, run when the accessor creates it.
class MonoInterface {
public:
    virtual ~MonoInterface() = default;
    virtual void Init() = 0;
};

// Base of the bridge's own persistent components (the automatic offer, the network time, the
// text table). Created on first use on an object named "(singleton)" + the full type name,
// which survives scene changes. T implements MonoInterface and declares
// `static constexpr std::string_view kFullTypeName` ("KPTOOL.AutoPlaqueManager").
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        static const bool registered =
            engine::ProcessState::Register(std::string(T::kFullTypeName).c_str(), &MonoSingleton::ResetForTests);
        (void)registered;
        if (T* t = instance.Get()) return t;
        engine::World* world = engine::World::Current();
        if (!world) {
            engine::Log::ErrorF("{}: no world to live in", T::kFullTypeName);
            return nullptr;
        }
        std::vector<T*> found;
        world->FindAll([&](engine::GameObject* g) {
            for (T* c : g->GetComponents<T>()) found.push_back(c);
            return false;
        });
        if (found.size() > 1) {
            engine::Log::Error("不应该存在多个单例！");
            instance = found.front();
            return found.front();
        }
        if (found.size() == 1) {
            instance = found.front();
            world->DontDestroyOnLoad(found.front()->GetGameObject());
            return found.front();
        }
        engine::GameObject* object = world->CreateGameObject("(singleton)" + std::string(T::kFullTypeName));
        T* t = object->template AddComponent<T>();
        instance = t;
        world->DontDestroyOnLoad(object);
        t->Init();
        return t;
    }

    static void ResetForTests() { instance = nullptr; }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace KPTOOL
