/*
 * Fills in a skin model's animator and animation handler where they are not authored, and links
 * the model to its player. Awake does the lookups and subscribes to the two hoverboard messages;
 * Inititalise then gives the player to this component and to the handler. The almost-hidden
 * message goes on to the player, if one is bound by then.
 */
#include "game/characters/PlayerGraphics.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerAnimationHandler.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

void PlayerGraphics::Awake() {
    if (!animator.Get()) animator = GetGameObject()->GetComponentInChildren<engine::Animator>();
    if (!playerAnimationHandler.Get()) {
        // The handler is searched for on the animator's own object, so the animator has to be
        // resolved first; without one the model's object is searched.
        engine::Animator* a = animator.Get();
        engine::GameObject* host = a ? a->GetGameObject() : GetGameObject();
        playerAnimationHandler = host->GetComponent<PlayerAnimationHandler>();
    }
    RegisterMessageHandler(HOVERBOARD_ALMOST_HIDDEN_EVENT, [this](const std::string&) { OnHoverboardAlmostHidden(); });
    RegisterMessageHandler(HOVERBOARD_HIDDEN_EVENT, [this](const std::string&) { OnHoverboardHidden(); });
}

void PlayerGraphics::Inititalise(PlayerBehavior* player) {
    playerBehavior = player;
    if (PlayerAnimationHandler* handler = playerAnimationHandler.Get()) handler->Inititalise(player);
}

void PlayerGraphics::OnHoverboardAlmostHidden() {
    if (PlayerBehavior* p = playerBehavior.Get()) p->OnHoverboardAlmostHidden();
}

engine::Transform* PlayerGraphics::StorageTransform() const {
    engine::Transform* t = storageHolderTransform.Get();
    return t ? t : GetTransform();
}

engine::Transform* PlayerGraphics::JetpackHolderTransform() const {
    engine::Transform* t = jetpackHolderTransform.Get();
    return t ? t : GetTransform();
}

engine::Transform* PlayerGraphics::FootMark(engine::Transform* bone) {
    if (!bone) return nullptr;
    engine::Transform* mark = bone->ChildCount() > 0 ? bone->GetChild(0) : nullptr;
    return mark ? mark : bone;
}

}  // namespace Brightwell::HarborFalcon
