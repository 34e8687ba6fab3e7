#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

// The component on the root of every pooled item. Kinds of items override the small reactions
// they play when they land in a storage or when a jumper picks them.
class ResourceBehavior : public engine::Component {
public:
    ResourceType Type() const { return type; }
    // Seen by a camera last frame; an item without a renderer cannot be seen.
    bool IsVisible() const;

    // Earliest game time at which a jumper may animate this item again.
    float NextTimeJump() const { return nextTimeJump; }
    void SetNextTimeJump(float time) { nextTimeJump = time; }

    // Landed in a storage whose landing reaction is on, or placed by a pile's fill.
    virtual void OnStored();
    // Asked by a pile's jumper once the item's time has come; true when it played.
    virtual bool TryJump();
    // Asked by a carried stack's jumper; true when it played.
    virtual bool TryFlex();

    // Back under its pool's objects container (the scene root: resource pools have none),
    // keeping its world pose.
    void ParentUnderPool();
    // Under the pool container and deactivated: free for the pool to hand out again.
    void ReturnToPool();

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("renderer", renderer);
    }

    ResourceType type = ResourceType::None;
    engine::Ref<engine::Renderer> renderer;

protected:
    float nextTimeJump = 0;
};

}  // namespace Brightwell::HarborFalcon
