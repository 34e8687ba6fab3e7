#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/hud/ObjectRV.h"

namespace Brightwell::HarborFalcon {

class HoverboardSpawner;

// The hoverboard pickup at a dock's hoverboard point. Standing still by it opens its panel; a
// watched video (or the gems) puts the player on the board and starts the timed ride.
class HoverboardRVBehavior final : public ObjectRV {
public:
    static constexpr const char* INFO_TEXT = "3 分钟";
    static constexpr const char* HOVER_HIDDEN_EVENT = "OnHoverHidden";

    // Authored.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> trigger;

    template <class V>
    void Fields(V& v) {
        ObjectRV::Fields(v);
        v("animator", animator);
        v("trigger", trigger);
    }

    void Awake() override;

    // Shown at the point, its bubble saying the ride's length.
    void Init(engine::Vector3 position);
    void LinkSpawner(HoverboardSpawner* spawner) { hoverboardSpawner = spawner; }
    // Goes unless its panel is open; true when it started to.
    bool Hide();
    bool IsHiding() const { return isHiding; }
    // The end of the hide animation.
    void OnHoverHidden();

    void OnRewardGranted() override;
    void OnSomeOtherRVOpened() override;

private:
    void PlayHide();
    void SetTriggerEnabled(bool enabled);

    HoverboardSpawner* hoverboardSpawner = nullptr;  // the scene's spawner, which outlives it
    bool isHiding = false;
};

}  // namespace Brightwell::HarborFalcon
