/*
 * Passes added pieces on to the box's pile and empties that pile one frame after the box is
 * disabled.
 */
#include "game/economy/ShushiBoxResourceBehavior.h"

#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon {

void ShushiBoxResourceBehavior::AddSushi(ResourceBehavior* item) {
    if (ResourcePileChaoticBehavior* pile = storage.Get()) pile->Store(item);
}

void ShushiBoxResourceBehavior::OnDisable() {
    // Captured by value so that the delayed callback does not need this.
    engine::Ref<ResourcePileChaoticBehavior> pile = storage;
    Tween::NextFrame([pile] {
        if (ResourcePileChaoticBehavior* p = pile.Get()) p->Clear();
    });
}

}  // namespace Brightwell::HarborFalcon
