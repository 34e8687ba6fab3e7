#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"

namespace engine {
class Transform;
}

namespace OrielGames::Internal::MetaSystems {

// The pool object of one template: `preload` instances made when it starts, at most
// `capacity` in all (0: it grows without limit). Instances live under the pool object, named
// after the template and their number.
class PoolManager final : public engine::Component {
public:
    engine::TemplateRef Prefab;
    std::int32_t preload = 0;
    std::int32_t capacity = 0;

    template <class V>
    void Fields(V& v) {
        v("Prefab", Prefab);
        v("preload", preload);
        v("capacity", capacity);
    }

    void Awake() override;

    // An inactive instance, activated; null when the pool is at its capacity.
    engine::GameObject* Take();
    // Deactivated and kept for the next Take.
    void Give(engine::GameObject* instance);

    std::int32_t TotalCount() const { return static_cast<std::int32_t>(instances.size()); }

private:
    engine::GameObject* Make();

    std::vector<engine::Ref<engine::GameObject>> instances;
    bool built = false;
};

// Pools by template for the meta systems (the wallet's currency flight): a pool object is made
// the first time a template is spawned.
class OrielPool {
public:
    static void Init();
    // Null, with an error, when the template's pool cannot give one.
    static engine::GameObject* Spawn(const engine::TemplateRef& prefab);
    static engine::GameObject* Spawn(const engine::TemplateRef& prefab, engine::Transform* parent,
                                     engine::Vector3 position, engine::Quaternion rotation);
    // Only what was spawned here goes back, to its template's pool.
    static void Release(engine::GameObject* instance);
    static void RegisterPool(const engine::TemplateRef& prefab, PoolManager* pool);
    static void UnRegisterPool(const engine::TemplateRef& prefab);
    static PoolManager* PoolOf(const engine::TemplateRef& prefab);
};

}  // namespace OrielGames::Internal::MetaSystems
