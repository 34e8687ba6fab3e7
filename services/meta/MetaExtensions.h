#pragma once

#include <algorithm>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace OrielGames::Internal::MetaSystems {

class TransformExtensionMethods {
public:
    // Every child object goes (at the end of the frame), before a list is built again.
    static void DestroyChildren(engine::Transform* transform);
    static void ResetTransformation(engine::Transform* transform);
    static void SetTransformation(engine::Transform* transform, engine::Vector3 localPosition,
                                  engine::Quaternion localRotation, engine::Vector3 localScale);
};

class ArrayExtensionMethods {
public:
    // The position of the first element equal to the item, or -1; a missing sequence logs.
    template <class Sequence, class T>
    static int IndexOfItem(const Sequence* source, const T& item) {
        if (!source) {
            engine::Log::Error("IndexOfItem Caused: source collection is null");
            return -1;
        }
        auto it = std::find(std::begin(*source), std::end(*source), item);
        return it == std::end(*source) ? -1 : static_cast<int>(std::distance(std::begin(*source), it));
    }
};

// The one component of type T, made on an object of its own on first access.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (T* found = instance.Get()) return found;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        engine::GameObject* object = world->CreateGameObject(typeid(T).name());
        instance = object->template AddComponent<T>();
        return instance.Get();
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace OrielGames::Internal::MetaSystems
