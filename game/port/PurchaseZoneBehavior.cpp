/*
 * Runs a pad on which the player pays towards a cost. The Init variants load the saved progress,
 * settle the cost and refresh the label and fill. Trigger entry registers the pad with the player
 * as the current buying point, and exit or disabling takes it back. Show and Hide switch the
 * object and its trigger, and every hide that is not instant finishes in OnHideAnimEnded. A money
 * can offered beside the pad is dropped when the pad is set up again or bought.
 */
#include "game/port/PurchaseZoneBehavior.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/IMoneyRVOffers.h"
#include "game/port/LevelController.h"
#include "game/port/PhysicsHelper.h"
#include "game/port/PurchaseZoneServices.h"

namespace Brightwell::HarborFalcon {

void PurchaseZoneBehavior::OnCreated() {
    if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(0.0f);
    // An animator on the zone's own object calls back here; one on a child goes through
    // PurchaseZoneAnimHelper.
    RegisterMessageHandler("OnHideAnimEnded", [this](const std::string&) { OnHideAnimEnded(); });
}

// Covers a pad switched off under the player's feet. If isPlayerInPurchaseZone stayed set,
// OnTriggerEnter would ignore the next visit.
void PurchaseZoneBehavior::OnDisable() {
    UnregisterPlayer();
    isPlayerInPurchaseZone = false;
}

PlayerBehavior* PurchaseZoneBehavior::PlayerOf(engine::Collider* other) {
    engine::GameObject* g = other ? other->GetGameObject() : nullptr;
    // The search includes parents, so a collider on a child of the player counts too.
    return g ? g->GetComponentInParent<PlayerBehavior>() : nullptr;
}

void PurchaseZoneBehavior::OnTriggerEnter(engine::Collider* other) {
    PlayerBehavior* p = PlayerOf(other);
    // The last test keeps a second collider of the same player from registering twice.
    if (!p || !isBuyingPointActivated || isPlayerInPurchaseZone) return;
    isPlayerInPurchaseZone = true;
    player = p;
    // A point with nothing left to pay still registers: it completes once armed. Only a point
    // already bought (a boat zone waiting for its part) keeps the player out.
    if (IsBought()) return;
    if (p->IsRunning()) isPurchaseActive = false;
    // Unscaled time keeps running when the game's time scale is lowered or zero.
    PlayerEnteredTime = static_cast<float>(engine::Time::UnscaledTime());
    p->EnterBuyingPoint(this);
}

void PurchaseZoneBehavior::OnTriggerExit(engine::Collider* other) {
    PlayerBehavior* p = PlayerOf(other);
    if (!p) return;
    isPlayerInPurchaseZone = false;
    p->ExitBuyingPoint(this);
    isPurchaseActive = false;
}

void PurchaseZoneBehavior::UnregisterPlayer() {
    if (PlayerBehavior* p = player.Get()) p->ExitBuyingPoint(this);
    isPurchaseActive = false;
}

void PurchaseZoneBehavior::SetIsSpending(bool value) {
    // Triggers are set only on a change. The opposite trigger is reset first, because one still
    // pending could fire later and undo the new state.
    if (value == isSpending) return;
    isSpending = value;
    if (value) {
        ResetAnimatorTrigger("Stop Spend");
        SetAnimatorTrigger("Spend");
    } else {
        ResetAnimatorTrigger("Spend");
        SetAnimatorTrigger("Stop Spend");
    }
}

void PurchaseZoneBehavior::OnAmountSpentChanged() {
    const std::int32_t spent = AmountSpent();
    if (engine::Text* text = amountText.Get()) {
        // With a cost of 50 and 20 spent, the label shows 30 and the fill is 0.4. Spending beyond
        // the cost shows 0, not a negative number.
        const std::int32_t left = cost - spent;
        text->SetText(CurrenciesHelper::Format(left > 0 ? left : 0));
    }
    // A cost of zero counts as fully paid, which also avoids dividing by zero.
    if (engine::Image* fill = fillImage.Get())
        fill->SetFillAmount(cost > 0 ? static_cast<float>(spent) / static_cast<float>(cost) : 1.0f);
}

void PurchaseZoneBehavior::DropMoneyRV() {
    engine::GameObject* can = activeMoneyRV.Get();
    // Cleared before the can is handed back, so a nested call finds nothing to drop. Without an
    // offers service the can is simply switched off.
    activeMoneyRV = nullptr;
    if (!can) return;
    if (IMoneyRVOffers* offers = Collaborator<IMoneyRVOffers>::Get()) offers->DisableMoneyRV(can);
    else can->SetActive(false);
}

void PurchaseZoneBehavior::SuggestMoneyRV() {
    // Without an offer the shared reward is not drawn either.
    IMoneyRVOffers* offers = Collaborator<IMoneyRVOffers>::Get();
    if (!offers) return;
    engine::Transform* at = moneyRVPosition.Get();
    // Without an authored spot the can is offered at the zone's own position.
    const engine::Vector3 position = at ? at->Position() : GetTransform()->Position();
    activeMoneyRV = offers->SuggestMoneyRV(*this, position, LevelController::GetRVMoneyAmount(), AmountLeft());
}

// Keeps the cost the zone already has; the overload with a price replaces it.
void PurchaseZoneBehavior::Init(std::int32_t saveHash) {
    LoadSave(saveHash);
    if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(0.0f);
    DropMoneyRV();
    OnAmountSpentChanged();
}

void PurchaseZoneBehavior::Init(std::int32_t saveHash, std::int32_t price) {
    LoadSave(saveHash);
    // Set before the refresh below, which works out the label and fill from it.
    cost = price;
    DropMoneyRV();
    OnAmountSpentChanged();
}

void PurchaseZoneBehavior::InitEmpty(std::int32_t saveHash, std::int32_t price) {
    LoadSave(saveHash);
    // Progress stored under this hash is loaded and then wiped, so the zone starts unpaid.
    ClearSave();
    if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(0.0f);
    DropMoneyRV();
    // Here -1 means keep the current cost. Zero is a real price and makes the fill full at once.
    if (price != -1) cost = price;
    OnAmountSpentChanged();
}

void PurchaseZoneBehavior::OnPointBought() { DropMoneyRV(); }

void PurchaseZoneBehavior::Show(bool instantly) {
    // Activated first, so that the animator is live when it gets the trigger.
    GetGameObject()->SetActive(true);
    if (instantly) GetTransform()->SetLocalScale(engine::Vector3::One());
    else SetAnimatorTrigger("Spawn");
    SetTriggerEnabled(true);
    OnAmountSpentChanged();
}

void PurchaseZoneBehavior::Hide(bool instantly) {
    // The trigger goes first: without an animator the hide ends right here, and what its end
    // sets up (the zone offered again with its next stage) must keep the trigger it switched on.
    SetTriggerEnabled(false);
    if (instantly) {
        GetGameObject()->SetActive(false);
    } else {
        engine::Animator* a = animator.Get();
        // An animator that is inactive or disabled is treated like a missing one.
        if (a && a->IsActiveAndEnabled()) a->SetTrigger("Hide");
        else OnHideAnimEnded();  // nothing would ever end the animation
    }
}

// Reached from the animation event, from PurchaseZoneAnimHelper or straight from Hide. Code that
// offers the zone again after a hide must do so after these lines, or they would switch it off
// again.
void PurchaseZoneBehavior::OnHideAnimEnded() {
    GetGameObject()->SetActive(false);
    SetTriggerEnabled(false);
}

bool PurchaseZoneBehavior::IsPlayerInZone() const {
    const engine::BoxCollider* box = trigger.Get();
    const engine::Vector3 center = GetTransform()->Position() + (box ? box->center : engine::Vector3::Zero());
    const engine::Vector3 extents = box ? box->size : engine::Vector3::One();
    return IsPlayerInBox(center, extents);
}

bool PurchaseZoneBehavior::IsPlayerInBox(engine::Vector3 center, engine::Vector3 halfExtents) {
    // The zones' own pads are left out, so a zone never counts itself.
    const int zoneLayer = PhysicsHelper::LAYER_BUYINGPOINT;
    const std::uint32_t mask = engine::Layers::kAllLayers & ~engine::Layers::Bit(zoneLayer);
    // The box is aligned to the world axes. The player is recognised by the tag on the collider's
    // own object, not through its parents as in PlayerOf.
    for (engine::Collider* c : engine::Physics::OverlapBox(center, halfExtents, engine::Quaternion::Identity(), mask))
        if (engine::GameObject* g = c->GetGameObject(); g && g->CompareTag(PhysicsHelper::TAG_PLAYER)) return true;
    return false;
}

void PurchaseZoneBehavior::SetTriggerEnabled(bool enabled) {
    // The trigger, like the animator below, is optional: without it the call does nothing.
    if (engine::BoxCollider* box = trigger.Get()) box->SetEnabled(enabled);
}

void PurchaseZoneBehavior::SetAnimatorTrigger(const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void PurchaseZoneBehavior::ResetAnimatorTrigger(const char* name) {
    if (engine::Animator* a = animator.Get()) a->ResetTrigger(name);
}

}  // namespace Brightwell::HarborFalcon
