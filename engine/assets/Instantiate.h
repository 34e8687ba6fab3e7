#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldCopier.h"

namespace engine {

// Run-time instances are named "<root name>(Clone)". Objects go into the active scene, or below
// `parent` keeping their local position, rotation and scale. Awake/OnEnable run once the whole
// copy exists with its fields and references set. nullptr (and one logged error) on failure.

// A new instance of a template.
GameObject* Instantiate(const TemplateRef& source, Transform* parent = nullptr);

// A copy of a live hierarchy. Registered components are copied through their fields;
// references to objects inside the copied tree point at the copies, others are kept.
// Without a parent the copy takes the original's world pose.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
// Same, filling `map` with original -> copy for every object and component.
GameObject* InstantiateWithMap(GameObject* original, Transform* parent, CloneMap& map);

// Copies the component's object and returns the copy's matching component.
template <class T>
    requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>)
T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original || !original->GetGameObject()) return nullptr;
    CloneMap map;
    if (!InstantiateWithMap(original->GetGameObject(), parent, map)) return nullptr;
    auto it = map.find(static_cast<const Object*>(original));
    return it == map.end() ? nullptr : dynamic_cast<T*>(it->second);
}

}  // namespace engine
