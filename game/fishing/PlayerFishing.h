#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {
class PlayerBehavior;
}

namespace Brightwell::HarborFalcon::Fishing {

class FishingRodBehavior;

// The player's side of a fishing trip: the rod comes out in the player's hands on the fishing
// animation layer (the carried stack shrinks away meanwhile, kept), is thrown and drawn in,
// and is put away again, after which the player's input comes back.
class PlayerFishing {
public:
    static constexpr float LAYER_IN_TIME = 0.2f;
    static constexpr float LAYER_OUT_TIME = 0.05f;
    static constexpr float STACK_SCALE_TIME = 0.4f;

    // The rod made from the template under the player; null without a player or template.
    static FishingRodBehavior* StartFishing(const engine::TemplateRef& rodTemplate);
    static void ThrowFishingRod();
    static void CatchFish();
    // The rod's put-away animation; when it ends the rod goes and the input is back.
    // `onPutAway` runs then too.
    static void StopFishing(SimpleCallback onPutAway = {});
    static FishingRodBehavior* Rod();
    static bool IsFishing() { return static_cast<bool>(Rod()); }

    // Tests: no rod.
    static void ResetState();

private:
    static void OnRodHidden();
    static inline engine::Ref<FishingRodBehavior> rod;
    static inline SimpleCallback putAway;
    static inline std::shared_ptr<TweenCase> stackCase;
};

}  // namespace Brightwell::HarborFalcon::Fishing
