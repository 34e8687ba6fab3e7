#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Kp::Extend {

// How one of the bridge's singleton bases finds or makes its component. Both bases share the
// creation below; what differs between them is written here.
struct SingletonRules {
    std::string_view typeName;            // names the type in the "no world" error
    std::string objectName;               // the object a new component lives on
    const char* severalFoundError = "";   // logged when the scenes hold more than one
    bool logNewInstance = false;          // "Instance Name: " + object name, before one is made
    bool useObjectOfTheName = false;      // a new component joins an object that already bears the name
    bool foundOneSurvivesScenes = false;  // a single one found in the scenes is kept across scene changes
};

// The live one in `instance`; otherwise the first one placed in the scenes; otherwise a new
// component on the named object, kept across scene changes and then set up with `setUp(T*)`.
// Null (logged) when there is no world.
template <class T, class SetUp>
T* FindOrCreateSingleton(engine::Ref<T>& instance, const SingletonRules& rules, SetUp&& setUp) {
    if (T* t = instance.Get()) return t;
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::ErrorF("{}: no world to live in", rules.typeName);
        return nullptr;
    }
    std::vector<T*> found;
    world->FindAll([&](engine::GameObject* g) {
        for (T* c : g->GetComponents<T>()) found.push_back(c);
        return false;
    });
    if (!found.empty()) {
        // One placed in a scene in advance is taken over as it is: it gets no set-up.
        instance = found.front();
        if (found.size() > 1) engine::Log::Error(rules.severalFoundError);
        else if (rules.foundOneSurvivesScenes) world->DontDestroyOnLoad(found.front()->GetGameObject());
        return found.front();
    }
    if (rules.logNewInstance) engine::Log::Info("Instance Name: " + rules.objectName);
    engine::GameObject* object = rules.useObjectOfTheName ? world->Find(rules.objectName) : nullptr;
    if (!object) object = world->CreateGameObject(rules.objectName);
    T* t = object->template AddComponent<T>();
    instance = t;
    world->DontDestroyOnLoad(object);
    setUp(t);
    return t;
}

}  // namespace Kp::Extend
