#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldRule.h"
#include "framework/pool/PoolGeneric.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

// The authored record of one item type inside the resource database, and the pool of its
// items once the database is initialised.
class ResourceData {
public:
    ResourceType Type() const { return type; }
    int32_t Price() const { return price; }
    const engine::TemplateRef& Prefab() const { return prefab; }
    int32_t PoolSize() const { return poolSize; }
    const std::string& Icon() const { return icon; }
    const std::string& MinimalisticIcon() const { return minimalisticIcon; }
    engine::Color MinimalisticIconColor() const { return minimalisticIconColor; }
    PoolGeneric<ResourceBehavior>* Pool() const { return pool.get(); }

    // A fresh pool "Resource <type>" of the item template: empty, growing on demand, with no
    // objects container. Replaces the pool of an earlier initialisation.
    void Initialise();
    // Grows the pool to poolSize items.
    void CreatePoolObjects();
    // Destroys every item of the pool.
    void Clear();

    // The pool's name for a type, e.g. "Resource Fish_1".
    static std::string PoolName(ResourceType type);

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("price", price, engine::FieldRule::NonNegative);
        v("prefab", prefab);
        v("poolSize", poolSize);
        v("icon", icon);
        v("minimalisticIcon", minimalisticIcon);
        v("minimalisticIconColor", minimalisticIconColor);
    }

    ResourceType type = ResourceType::None;
    int32_t price = 0;
    engine::TemplateRef prefab;
    int32_t poolSize = 0;
    std::string icon;
    std::string minimalisticIcon;
    engine::Color minimalisticIconColor = engine::Color::White();

private:
    // Shared so that the record stays copyable for the asset layer; only the record uses it.
    std::shared_ptr<PoolGeneric<ResourceBehavior>> pool;
};

}  // namespace Brightwell::HarborFalcon
