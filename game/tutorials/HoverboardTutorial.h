#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/Event.h"
#include "game/tutorials/TutorialBehavior.h"

namespace Brightwell::HarborFalcon {

class HoverboardRVBehavior;
class MoneyRVBehavior;

// The first hoverboard pickup the player meets is a tutorial offer; once its reward is
// granted the tutorial is done for good. A pickup that goes untaken leaves it unfinished, so
// the next one is a tutorial offer again.
class HoverboardTutorial final : public TutorialBehavior {
public:
    template <class V>
    void Fields(V& v) {
        TutorialBehavior::Fields(v);
    }

    void LinkHoverboard(HoverboardRVBehavior* offer);
    HoverboardRVBehavior* HoverRV() const { return hoverRV.Get(); }
    // Unfinished again (the developer spawn).
    void ResetTutorial();

protected:
    void OnTutorialStarted(int step) override;

private:
    engine::Ref<HoverboardRVBehavior> hoverRV;
    Connection hidden;
    Connection granted;
};

// The first money can a purchase zone suggests is a tutorial offer worth exactly the money the
// zone still misses.
class MoneycanTutorial final : public TutorialBehavior {
public:
    template <class V>
    void Fields(V& v) {
        TutorialBehavior::Fields(v);
    }

    void LinkMoneycan(MoneyRVBehavior* can, std::int32_t amount);
    MoneyRVBehavior* MoneyRV() const { return moneyRV.Get(); }
    std::int32_t AmountLeft() const { return amountLeft; }

protected:
    void OnTutorialStarted(int step) override;

private:
    engine::Ref<MoneyRVBehavior> moneyRV;
    std::int32_t amountLeft = 0;
    Connection hidden;
    Connection granted;
};

// Developer: moves the player to a spawn point.
class TestTutorial final : public TutorialBehavior {
public:
    engine::Ref<engine::Transform> newSpawnPoint;

    template <class V>
    void Fields(V& v) {
        TutorialBehavior::Fields(v);
        v("newSpawnPoint", newSpawnPoint);
    }

protected:
    void OnTutorialStarted(int step) override;
};

// The offer tutorials' components and their answers to the offers.
void RegisterOfferTutorialTypes();

}  // namespace Brightwell::HarborFalcon
