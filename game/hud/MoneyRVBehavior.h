#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/Event.h"
#include "game/hud/WorldSpaceRVPanel.h"

namespace engine {
class Collider;
}

namespace Brightwell::HarborFalcon {

// A money can or a briefcase in the port. The player stands still beside it and its panel
// opens; a watched video (or the gems) pays its amount in five slices over two seconds, then it
// hides. Leaving 10 units collapses the panel; a can that is busy or paying refuses to hide.
class MoneyRVBehavior final : public engine::Component {
public:
    static constexpr float ISSUANCE_DURATION = 2.0f;
    static constexpr int ISSUANCE_TEXT_COUNT = 5;
    static constexpr float kIssuanceStartDelay = 0.6f;
    static constexpr float kSliceInterval = 0.4f;
    static constexpr float kLeaveDistance = 10.0f;

    // Authored.
    engine::Ref<WorldSpaceRVPanel> wsRVPanel;
    std::string rewardName = "rewarded_money";
    std::int32_t gems = 5;

    template <class V>
    void Fields(V& v) {
        v("wsRVPanel", wsRVPanel);
        v("rewardName", rewardName);
        v("gems", gems);
    }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the can at `position` worth `amount`.
    void Init(engine::Vector3 position, std::int32_t amount);
    // Hides unless busy, paying out or hiding already; true when it started to.
    bool Hide();
    // Off at once unless hiding or paying out (a zone's offer replaced or its zone bought).
    static void DisableBehaviour(MoneyRVBehavior* can);
    static void DisableActiveBehaviour() { DisableBehaviour(activeMoneyRVBehaviour); }
    static MoneyRVBehavior* Active() { return activeMoneyRVBehaviour; }

    // The panel's reward.
    void OnRewardGranted();

    std::int32_t Amount() const { return amount; }
    bool IsBusy() const { return isBusy; }
    bool IsIssuance() const { return isIssuance; }
    bool IsHiding() const { return isHiding; }
    double SpawnTime() const { return spawnTime; }

    Event<> OnHidden;
    Event<> OnRewardGrantedEvent;

    static void ResetState() { activeMoneyRVBehaviour = nullptr; }

private:
    void OpenPanel();
    void HidePanel(bool completely);
    void UpdateIssuance(double now);
    void OnHideAnimEnded();

    static inline MoneyRVBehavior* activeMoneyRVBehaviour = nullptr;

    std::int32_t amount = 0;
    double spawnTime = 0;
    bool isHiding = false;
    bool isIssuance = false;
    bool isBusy = false;
    bool playerInside = false;
    bool watchingStillness = false;
    engine::Vector3 lastPlayerPosition{};
    Connection rewardConnection;
    // The payout.
    double issuanceStart = 0;
    double nextTextTime = 0;
    int textIndex = 0;
    std::int32_t paid = 0;
    bool sprayed = false;
};

}  // namespace Brightwell::HarborFalcon
