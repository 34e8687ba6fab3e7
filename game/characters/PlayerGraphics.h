#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerAnimationHandler.h"

namespace Brightwell::HarborFalcon {

class PlayerBehavior;

// The root of a player skin model: where the carried stack and the jetpack hang, the model's
// animator with its handler, and the foot bones whose first child marks where a footprint goes.
class PlayerGraphics : public engine::Component {
public:
    static constexpr const char* HOVERBOARD_ALMOST_HIDDEN_EVENT = "OnHoverboardAlmostHidden";
    static constexpr const char* HOVERBOARD_HIDDEN_EVENT = "OnHoverboardHidden";

    // Authored.
    engine::Ref<engine::Transform> storageHolderTransform;
    engine::Ref<engine::Transform> jetpackHolderTransform;
    engine::Ref<PlayerAnimationHandler> playerAnimationHandler;  // default: the one on the animator's object
    engine::Ref<engine::Animator> animator;                      // default: the first one below the model
    engine::Ref<engine::Transform> leftFootBone;
    engine::Ref<engine::Transform> rightFootBone;

    template <class V>
    void Fields(V& v) {
        v("storageHolderTransform", storageHolderTransform);
        v("jetpackHolderTransform", jetpackHolderTransform);
        v("playerAnimationHandler", playerAnimationHandler);
        v("animator", animator);
        v("leftFootBone", leftFootBone);
        v("rightFootBone", rightFootBone);
    }

    void Awake() override;

    // Binds the model to its player: the animation handler reports the steps to it.
    void Inititalise(PlayerBehavior* player);

    // Relays of the model's animation events.
    void OnHoverboardAlmostHidden();
    void OnHoverboardHidden() {}

    // Where the stack and the jetpack hang; the model's own transform when not authored.
    engine::Transform* StorageTransform() const;
    engine::Transform* JetpackHolderTransform() const;
    engine::Animator* Animator() const { return animator.Get(); }
    PlayerAnimationHandler* AnimationHandler() const { return playerAnimationHandler.Get(); }
    // The footprint marks: the first child of each foot bone, else the bone; null without one.
    engine::Transform* LeftFoot() const { return FootMark(leftFootBone.Get()); }
    engine::Transform* RightFoot() const { return FootMark(rightFootBone.Get()); }
    PlayerBehavior* Player() const { return playerBehavior.Get(); }

private:
    static engine::Transform* FootMark(engine::Transform* bone);

    engine::Ref<PlayerBehavior> playerBehavior;
};

}  // namespace Brightwell::HarborFalcon
