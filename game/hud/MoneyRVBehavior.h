#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/hud/ObjectRV.h"

namespace Brightwell::HarborFalcon {

class MoneyRVBehavior;

// On the can's animated model: the end of its hide animation, passed on to the can.
class MoneyRVAnimationCallbackHandler final : public engine::Component {
public:
    static constexpr const char* kHideAnimEnded = "OnHideAnimEnded";

    void Awake() override;
    void Initialise(MoneyRVBehavior* can) { moneyRVBehavior = can; }
    void OnHideAnimEnded();

private:
    engine::Ref<MoneyRVBehavior> moneyRVBehavior;
};

// A money can or a briefcase in the port. The player stands still beside it and its panel
// opens; a watched video (or the gems) pays its amount in five slices over two seconds, with a
// spray of money, then it hides. A can that is busy or paying refuses to hide.
class MoneyRVBehavior final : public ObjectRV {
public:
    static constexpr float ISSUANCE_DURATION = 2.0f;
    static constexpr int ISSUANCE_TEXT_COUNT = 5;
    // Present for the authored can and read by nothing.
    static constexpr float DURATION = 10.0f;
    static constexpr float MAX_PLAYER_DISTANCE = 20.0f;
    static constexpr float kIssuanceStartDelay = 0.6f;
    static constexpr float kSliceInterval = 0.4f;
    static constexpr const char* PARTICLE_MONEY_SPLASH = "Money Spray";
    static constexpr const char* ISSUANCE_HASH = "Issuance";  // animator trigger
    static constexpr const char* SPAWN_HASH = "Spawn";        // animator state
    static constexpr float kSprayRise = 1.5f;
    static constexpr float kSprayDuration = 2.0f;
    static constexpr float kShrinkDuration = 0.2f;

    // Authored: the can's animator (on its model, with the callback handler beside it).
    engine::Ref<engine::Animator> animator;

    template <class V>
    void Fields(V& v) {
        ObjectRV::Fields(v);
        v("animator", animator);
    }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the can at `position` worth `amount`.
    void Init(engine::Vector3 position, std::int32_t amount);
    // The money-can tutorial's can: its amount, marked as the tutorial's.
    void InitTutorial(std::int32_t amount);
    // Hides unless busy, paying out or hiding already; true when it started to.
    bool Hide();
    // Off at once unless hiding or paying out (a zone's offer replaced or its zone bought).
    static void DisableBehaviour(MoneyRVBehavior* can);
    static void DisableActiveBehaviour() { DisableBehaviour(activeMoneyRVBehaviour); }
    static MoneyRVBehavior* Active() { return activeMoneyRVBehaviour; }

    void OnRewardGranted() override;
    void OnSomeOtherRVOpened() override;
    // The end of the hide animation (or at once from DisableBehaviour).
    void OnHideAnimEnded();

    std::int32_t Amount() const { return amount; }
    bool IsIssuance() const { return isIssuance; }
    bool IsHiding() const { return isHiding; }
    double SpawnTime() const { return spawnTime; }

    static void ResetState() { activeMoneyRVBehaviour = nullptr; }

protected:
    bool CanOpen() const override { return !isIssuance && !isHiding; }

private:
    void UpdateIssuance(double now);
    void SetAnimTrigger(const char* trigger);

    static inline MoneyRVBehavior* activeMoneyRVBehaviour = nullptr;

    std::int32_t amount = 0;
    double spawnTime = 0;
    bool isHiding = false;
    bool isIssuance = false;
    // The payout.
    double issuanceStart = 0;
    double nextTextTime = 0;
    int textIndex = 0;
    std::int32_t paid = 0;
    bool sprayed = false;
};

}  // namespace Brightwell::HarborFalcon
