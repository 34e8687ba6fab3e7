#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/FieldRule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/BuyingPoint.h"

namespace Brightwell::HarborFalcon {

class PlayerBehavior;

// A floor pad in the world that sells something by standing in it: the remaining price, a
// fill image, a trigger that registers the player, the pad's animation and a money-can offer.
// Used alone for a price that is not an upgrade (Init / InitEmpty); the upgrade zones derive
// from it.
class PurchaseZoneBehavior : public BuyingPoint {
public:
    static constexpr const char* MONEY_RV_POOL_NAME = "Money RV";

    // Authored.
    engine::Ref<engine::Text> amountText;           // the price still to pay
    engine::Ref<engine::Graphic> currencyRenderer;  // the money icon beside it
    engine::Ref<engine::GameObject> lockObject;     // the padlock shown while locked
    engine::Ref<engine::BoxCollider> trigger;
    engine::Ref<engine::Animator> animator;          // triggers "Spawn", "Hide", "Spend", "Stop Spend"
    engine::Ref<engine::Image> fillImage;            // the share already paid
    engine::Ref<engine::Transform> moneyRVPosition;  // where a money can is offered

    template <class V>
    void Fields(V& v) {
        v("cost", cost, engine::FieldRule::NonNegative);  // a negative price would make the zone free
        v("amountText", amountText);
        v("currencyRenderer", currencyRenderer);
        v("lockObject", lockObject);
        v("trigger", trigger);
        v("animator", animator);
        v("fillImage", fillImage);
        v("moneyRVPosition", moneyRVPosition);
    }

    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // BuyingPoint.
    bool IsSpending() const override { return isSpending; }
    void SetIsSpending(bool value) override;
    void OnAmountSpentChanged() override;
    void SuggestMoneyRV() override;
    void OnCreated() override;
    void Init(std::int32_t saveHash) override;
    void OnPointBought() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;
    // The end of the hide animation (the animation helper relays it; without an animator
    // Hide ends at once).
    virtual void OnHideAnimEnded();

    // A price that is not an upgrade: the record by hash, the price, no money can, redrawn.
    void Init(std::int32_t saveHash, std::int32_t price);
    // The same with the progress cleared; a price of -1 keeps the current one.
    void InitEmpty(std::int32_t saveHash, std::int32_t price);

    // Whether a collider tagged "Player" (outside the purchase-zone layer) overlaps the box
    // of the trigger now.
    bool IsPlayerInZone() const;
    // The same query for any box: half extents as given, no rotation.
    static bool IsPlayerInBox(engine::Vector3 center, engine::Vector3 halfExtents);
    bool IsPlayerInPurchaseZone() const { return isPlayerInPurchaseZone; }
    engine::BoxCollider* Trigger() const { return trigger.Get(); }
    engine::Transform* MoneyRVPosition() const { return moneyRVPosition.Get(); }
    engine::GameObject* ActiveMoneyRV() const { return activeMoneyRV.Get(); }

protected:
    void SetTriggerEnabled(bool enabled);
    void SetAnimatorTrigger(const char* name);
    void ResetAnimatorTrigger(const char* name);
    // Unregisters from the remembered player (if registered) and disarms.
    void UnregisterPlayer();
    void DropMoneyRV();
    static PlayerBehavior* PlayerOf(engine::Collider* other);

    bool isPlayerInPurchaseZone = false;
    engine::Ref<PlayerBehavior> player;
    engine::Ref<engine::GameObject> activeMoneyRV;
    bool isSpending = false;
};

}  // namespace Brightwell::HarborFalcon
