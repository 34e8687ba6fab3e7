#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/economy/ResourceBehavior.h"

namespace Brightwell::HarborFalcon {

// A fish: slaps when it lands, flexes on a carried stack and jumps on a pile. The clips named
// "reversed" play when the fish lies upside down (its top marker above its bottom marker).
class FishResourceBehavior : public ResourceBehavior {
public:
    void OnStored() override;
    bool TryJump() override;
    bool TryFlex() override;

    template <class V>
    void Fields(V& v) {
        ResourceBehavior::Fields(v);
        v("animation", animation);
        v("top", top);
        v("bottom", bottom);
    }

    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<engine::Transform> top;
    engine::Ref<engine::Transform> bottom;

private:
    bool IsReversed() const;
    void PlayClip(const char* name);
};

// A component with nothing to do each frame; kept so that fish templates stay as authored.
class FishUpdater final : public engine::Component {};

}  // namespace Brightwell::HarborFalcon
