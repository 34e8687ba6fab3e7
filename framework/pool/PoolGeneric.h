/*
 * Hands out the T component of a pooled instance instead of the game object. The base class picks
 * or makes the instance and reports list changes through virtual hooks; the overrides here repeat
 * each change in the component lists, so one index addresses both. Single requests turn the index
 * from HandOutSingle or HandOutMulti into a component, while GetPooledComponents walks the
 * instance list itself. Code that adds, replaces or removes an instance must call the matching
 * hook, or later lookups return the component of a different instance.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/reflect/LoadContext.h"
#include "framework/pool/Pool.h"

namespace Brightwell {

// A pool that also keeps the T component of every instance, in lists parallel to the
// instance lists, so that callers get the component they work with.
template <class T>
class PoolGeneric : public Pool {
    static_assert(std::is_base_of_v<engine::Component, T>, "typed pools keep a component of each instance");

public:
    using TCallback = std::function<void(T*)>;

    // Makes the pool and its instances at once.
    explicit PoolGeneric(const PoolSettings& settings) : Pool(settings) { Initialize(); }

    T* GetPooledComponent(bool activate = true) { return GetPooledComponent(true, activate, false, {}); }
    T* GetPooledComponent(engine::Vector3 position, bool activate = true) {
        return GetPooledComponent(true, activate, true, position);
    }
    T* GetPooledComponent(bool checkActiveSelf, bool activate, bool setPosition, engine::Vector3 position) {
        // The settings take the opposite flag: true means judging by activity in the hierarchy, so
        // checking the instance itself passes false.
        PooledObjectSettings settings(activate, !checkActiveSelf);
        if (setPosition) settings.SetPosition(position);
        return GetPooledComponent(settings);
    }
    T* GetPooledComponent(const PooledObjectSettings& settings) {
        if (type == PoolType::Single) {
            const int i = HandOutSingle(settings);
            // Null here has two meanings: no instance could be handed out, or one was handed out
            // but its component slot is empty.
            return i < 0 ? nullptr : At(pooledComponents, static_cast<size_t>(i));
        }
        int k = 0, i = 0;
        if (!HandOutMulti(-1, settings, k, i)) return nullptr;
        if (static_cast<size_t>(k) >= multiPooledComponents.size()) return nullptr;
        return At(multiPooledComponents[static_cast<size_t>(k)], static_cast<size_t>(i));
    }

    // `amount` components of a single-template pool: each instance that is not active itself
    // is activated (no other setting applies) and taken; the rest are made, whether or not
    // the pool may grow. The flags of the general form are not consulted.
    std::vector<T*> GetPooledComponents(int amount, bool activate = true) {
        return GetPooledComponents(amount, true, activate, false, {});
    }
    std::vector<T*> GetPooledComponents(int amount, bool checkActiveSelf, bool activate, bool setPosition,
                                        engine::Vector3 position) {
        (void)checkActiveSelf, (void)activate, (void)setPosition, (void)position;
        std::vector<T*> out;
        // A pool of several templates gets an empty result, as does an amount of zero or less.
        if (amount <= 0 || type != PoolType::Single) return out;
        if (!inited) Initialize();
        out.reserve(static_cast<size_t>(amount));
        // The index moves on only past a living instance, because an erase shifts the next one
        // into the current slot. For amount 2 over active, destroyed, inactive, inactive: slot 0
        // is passed, slot 1 is erased, then the two inactive ones are taken at slots 1 and 2.
        for (size_t i = 0; i < pooledObjects.size() && static_cast<int>(out.size()) < amount;) {
            if (!IsAlive(pooledObjects[i])) {
                pooledObjects.erase(pooledObjects.begin() + static_cast<std::ptrdiff_t>(i));
                // Drops the component at the same index; without this every later component would
                // be one slot off its instance.
                OnSingleObjectRemoved(i);
                engine::Log::Info("Found null object - and removed");
                continue;
            }
            engine::GameObject* g = pooledObjects[i].Get();
            if (!g->ActiveSelf()) {
                g->SetActive(true);
                // An instance without the component adds a null entry that still counts towards
                // the amount, so callers must check each element.
                out.push_back(At(pooledComponents, i));
            }
            ++i;
        }
        while (static_cast<int>(out.size()) < amount) {
            engine::GameObject* g = AddSingleInstance(" e");
            // An unusable template ends the filling, so the result can be shorter than the amount.
            if (!g) break;
            g->SetActive(true);
            // AddSingleInstance has already appended the instance and announced it, so its
            // component sits at the last index.
            out.push_back(At(pooledComponents, pooledObjects.size() - 1));
        }
        return out;
    }

    // Every component of the single-template list, in order.
    void ForEach(const TCallback& callback) {
        // Calling an empty std::function would throw.
        if (!callback) return;
        // The callback must not add or remove instances of this pool, since that would change the
        // vector being iterated.
        for (const engine::Ref<T>& c : pooledComponents)
            if (T* t = c.Get()) callback(t);
    }

    const std::vector<engine::Ref<T>>& PooledComponents() const { return pooledComponents; }
    const std::vector<std::vector<engine::Ref<T>>>& MultiPooledComponents() const { return multiPooledComponents; }

protected:
    // First runs from the constructor's Initialize call. The override is reached there because the
    // base part and the component lists are already built; from the base constructor it would not
    // be.
    void InitGenericSingleObject(engine::GameObject* instance) override {
        // An instance without the component keeps an empty slot, so the lists stay in step.
        pooledComponents.emplace_back(ComponentOf(instance));
    }
    void InitGenericMultiObject(int templateIndex, engine::GameObject* instance) override {
        if (templateIndex < 0) return;
        // Adds the lists up to this template: index 2 on an empty outer list makes three, the
        // first two empty.
        while (multiPooledComponents.size() < static_cast<size_t>(templateIndex) + 1)
            multiPooledComponents.emplace_back();
        multiPooledComponents[static_cast<size_t>(templateIndex)].emplace_back(ComponentOf(instance));
    }
    void OnPoolCleared() override {
        pooledComponents.clear();
        for (auto& list : multiPooledComponents) list.clear();
        multiPooledComponents.clear();
    }
    // Overwrites the slot instead of appending as the base version would, which would leave the
    // old component in place and add one too many.
    void OnSingleObjectReplaced(size_t index, engine::GameObject* replacement) override {
        engine::Log::Warning("Destroyed pool object located: " + singlePoolPrefab.Name());
        if (pooledComponents.size() <= index) pooledComponents.resize(index + 1);
        pooledComponents[index] = ComponentOf(replacement);
    }
    void OnSingleObjectRemoved(size_t index) override {
        if (index < pooledComponents.size())
            pooledComponents.erase(pooledComponents.begin() + static_cast<std::ptrdiff_t>(index));
    }

private:
    T* ComponentOf(engine::GameObject* instance) const {
        T* component = instance ? instance->GetComponent<T>() : nullptr;
        // Only logs; the null goes back to the caller, which stores it as an empty slot.
        if (!component)
            engine::Log::Error("There's no attached component of type: " + ShortTypeName() +
                               " on prefab at pool called: " + name);
        return component;
    }
    static T* At(const std::vector<engine::Ref<T>>& list, size_t index) {
        return index < list.size() ? list[index].Get() : nullptr;
    }
    // The type's own name without its namespaces.
    static std::string ShortTypeName() {
        std::string full = engine::DisplayTypeName(typeid(T));
        // For "Brightwell::Enemy" the last "::" is at 10, so the text from 12 on, "Enemy", is
        // kept.
        const size_t colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

    std::vector<engine::Ref<T>> pooledComponents;
    std::vector<std::vector<engine::Ref<T>>> multiPooledComponents;
};

}  // namespace Brightwell
