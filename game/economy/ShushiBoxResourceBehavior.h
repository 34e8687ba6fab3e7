#pragma once

#include "engine/core/Object.h"
#include "game/economy/ResourceBehavior.h"
#include "game/economy/ResourcePileChaoticBehavior.h"

namespace Brightwell::HarborFalcon {

// A box of sushi pieces: a small last-in-first-out pile inside the item. When the box goes back
// to its pool it empties itself on the next frame, its pieces going back to theirs.
class ShushiBoxResourceBehavior : public ResourceBehavior {
public:
    void AddSushi(ResourceBehavior* item);
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        ResourceBehavior::Fields(v);
        v("storage", storage);
    }

    engine::Ref<ResourcePileChaoticBehavior> storage;
};

}  // namespace Brightwell::HarborFalcon
