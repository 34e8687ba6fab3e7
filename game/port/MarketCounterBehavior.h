#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/economy/ResourceType.h"

namespace Brightwell::HarborFalcon {

class BoxResourceBehavior;
class CounterPackerBehavior;
class MarketCustomerBehavior;

// The market's checkout. A customer standing at the counter point pays price x items into the
// market's money stack; the packer then boxes its goods and the box goes back to the customer,
// who leaves with it. One customer at a time: busy from the payment to the hand-over.
class MarketCounterBehavior final : public engine::Component {
public:
    static constexpr const char* WORK_TRIGGER = "Work";
    // Room per customer in the waiting line, in world units.
    static constexpr float LINE_SPACING = 5.0f;
    // The first world's fish sell a little dearer; every later world pays a flat price for them.
    static constexpr std::int32_t FIRST_LEVEL_FISH_BONUS = 3;
    static constexpr std::int32_t LATER_LEVEL_FISH_PRICE = 900;

    // Authored.
    engine::Ref<engine::Transform> counterPoint;
    engine::Ref<engine::Animator> counterAnimator;
    engine::Ref<CounterPackerBehavior> packer;
    engine::Ref<engine::Transform> lineStartPoint;
    engine::Ref<engine::Transform> turningPoint;  // authored for the line's walk; nothing reads it
    engine::Ref<engine::Transform> extiPoint;     // likewise

    void Awake() override;

    // The market's money stack; the counter starts free.
    void Init(MoneyStackBehaviour* moneyStack);

    engine::Vector3 CounterPosition() const;
    bool IsBusy() const { return isBusy; }
    MarketCustomerBehavior* Customer() const { return customer.Get(); }
    MoneyStackBehaviour* MoneyPile() const { return moneyPile.Get(); }
    CounterPackerBehavior* Packer() const { return packer.Get(); }

    // Takes the payment for the customer's order and starts packing its goods. Refused (with a
    // warning) while another customer is served.
    void ProcessCustomer(MarketCustomerBehavior* customer);
    // The packer closed the box: it goes onto the customer's stack and the counter is free.
    void BoxClosed(BoxResourceBehavior* box);
    // The price of one item of the type in the loaded world; 0 (logged) for a type without a
    // record.
    static std::int32_t GetProductPrice(ResourceType type);
    static std::int32_t GetProductPrice(ResourceType type, std::int32_t levelNumber);
    // Resets the served and the waiting customers and empties the packer.
    void Clear();

    // The waiting line of the queue-line spawner. Customers that went back to their pool leave
    // the line, and so does the one being served, so the line does not stay full for good.
    bool IsFull();
    void AddCustomerToLine(MarketCustomerBehavior* customer);
    engine::Vector3 GetPositionInLine(int index) const;
    int MaxCustomersInLine() const { return maxCustomersInLine; }
    int CustomersInLine() const { return static_cast<int>(customersLine.size()); }

    template <class V>
    void Fields(V& v) {
        v("counterPoint", counterPoint);
        v("counterAnimator", counterAnimator);
        v("packer", packer);
        v("lineStartPoint", lineStartPoint);
        v("turningPoint", turningPoint);
        v("extiPoint", extiPoint);
    }

private:
    void PruneLine();

    engine::Ref<MoneyStackBehaviour> moneyPile;
    engine::Ref<MarketCustomerBehavior> customer;
    std::vector<engine::Ref<MarketCustomerBehavior>> customersLine;
    int maxCustomersInLine = 0;
    bool isBusy = false;
};

// On the cashier's model: its animation event "PlayParticle" puffs the particles.
class CachierAnimHandler final : public engine::Component {
public:
    static constexpr const char* PLAY_PARTICLE_EVENT = "PlayParticle";

    engine::Ref<engine::ParticleSystem> poof;

    void Awake() override;
    void PlayParticle();

    template <class V>
    void Fields(V& v) {
        v("poof", poof);
    }
};

}  // namespace Brightwell::HarborFalcon
