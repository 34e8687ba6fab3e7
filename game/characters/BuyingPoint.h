#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "framework/core/Callbacks.h"
#include "game/characters/BuyingPointSave.h"

namespace Brightwell::HarborFalcon {

// A place that is paid for by standing in it. The player's paying step pays a slice of the
// price into every armed point it stands in; the point counts the money in its save record,
// so a half-paid point keeps its progress over restarts, and raises OnBought once the price
// is paid in full.
//
// A point whose price is already covered (a free stage, or a price lowered to or below what
// was paid) completes in the first frame the player stands armed in it, money or not: the
// payment made is never forfeited.
//
// It sits with the player that pays into it; the port's purchase zones derive from it.
class BuyingPoint : public engine::Component {
public:
    // Real seconds the player has to stand in a point before it takes money.
    static constexpr double ARM_DELAY = 0.5;

    // The price of the current purchase.
    std::int32_t cost = 0;
    // Real time since start-up at which the player entered.
    float PlayerEnteredTime = 0.0f;
    // Offered: the player may register in it.
    bool isBuyingPointActivated = false;
    // Armed: the player's paying step pays into it.
    bool isPurchaseActive = false;
    // Once per completed payment.
    SimpleCallback OnBought;

    virtual bool IsSpending() const = 0;
    virtual void SetIsSpending(bool value) = 0;
    virtual void OnAmountSpentChanged() = 0;
    virtual void SuggestMoneyRV() = 0;
    // The creation hook (Awake calls it).
    virtual void OnCreated() {}
    virtual void Init(std::int32_t saveHash);
    virtual void OnPointBought() {}
    virtual void Show(bool instantly) = 0;
    virtual void Hide(bool instantly) = 0;

    void Awake() override { OnCreated(); }

    // Takes the record saved under the hash (a new empty one the first time). Without a
    // loaded save the point works on an unsaved record.
    void LoadSave(std::int32_t saveHash);
    // Adds the amount to the saved value and redraws; completes once the value covers the
    // price. Nothing happens on a point already bought.
    void Spend(std::int32_t amount);
    // Arms the point once the player has stood in it for longer than ARM_DELAY real seconds.
    void ActivateBuyingPoint();
    // Disarms.
    void DisableBuyingPoint() { isPurchaseActive = false; }

    std::int32_t AmountSpent() const { return save ? save->value : 0; }
    std::int32_t AmountLeft() const { return cost - AmountSpent(); }
    bool IsBought() const { return save && save->isBought; }
    bool IsBuyingPointActivated() const { return isBuyingPointActivated; }
    bool IsPurchaseActive() const { return isPurchaseActive; }
    BuyingPointSave* Save() const { return save.get(); }

protected:
    // Sets the paid amount (0 clears the progress), saved.
    void SetAmountSpent(std::int32_t value);
    void ClearSave();

    std::shared_ptr<BuyingPointSave> save;
};

}  // namespace Brightwell::HarborFalcon
