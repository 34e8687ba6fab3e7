#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {
class StoreProduct;
}

namespace Brightwell::HarborFalcon {

// What an opened chest gives.
enum class TreasureReward { Money, Skin };

// A chest in the port opened for a rewarded video: standing still beside it opens the treasure
// window, and a watched video gives the level's shared reward amount or a skin that is still
// locked. The reward is paid when the window closes.
class TreasureChestBehaviour final : public engine::Component {
public:
    static constexpr const char* OPEN_HASH = "Open";
    static constexpr const char* ACTIVATE_HASH = "Activate";
    static constexpr const char* kAnalyticsItem = "Treasure Chest";

    // Authored.
    float moneyRewardChance = 0.5f;
    float moneyRewardMultiplier = 1.0f;  // kept for the authored data; nothing reads it
    engine::Ref<engine::Collider> colliderRef;
    engine::Ref<engine::Animator> animatorRef;
    engine::Ref<engine::GameObject> particleRing;
    engine::Ref<engine::GameObject> shineParticle;
    // The scene's way to arm a chest it places: set up and opened to the player at its start.
    bool armOnStart = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDestroy() override;

    void Init();
    void Activate();
    void Deactivate();
    void Disable();

    // The window's hooks: the video was watched, the window closed, the rewards applied.
    static void OnChestOpened();
    static void HideChest();
    static void ApplyMoneyReward();
    static void ApplySkinReward();
    static std::int32_t CalculateMoneyReward();

    // Money when the draw falls within the chance, and always when no skin is left to give;
    // a skin while only the starting one is unlocked. With no locked skin there is nothing else
    // to give, so that is money too (rather than a skin that does not exist).
    static TreasureReward ChooseReward(float draw, float moneyChance, std::int32_t unlockedSkins,
                                       std::int32_t lockedSkins);

    static TreasureChestBehaviour* ActiveChest() { return activeChest.Get(); }
    static std::int32_t CurrentMoneyReward() { return currentMoneyReward; }
    static StoreProduct* CurrentSkinReward() { return currentSkinReward; }
    bool IsArmed() const { return isArmed; }

    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("moneyRewardChance", moneyRewardChance);
        v("moneyRewardMultiplier", moneyRewardMultiplier);
        v("colliderRef", colliderRef);
        v("animatorRef", animatorRef);
        v("particleRing", particleRing);
        v("shineParticle", shineParticle);
        v("armOnStart", armOnStart);
    }

private:
    void SetTrigger(const char* name);
    void KillHideTweens();
    void Detach();

    static inline engine::Ref<TreasureChestBehaviour> activeChest;
    static inline std::int32_t currentMoneyReward = 0;
    static inline StoreProduct* currentSkinReward = nullptr;

    bool isArmed = false;
    bool watchingStillness = false;
    engine::Vector3 lastPlayerPosition{};
    std::vector<std::shared_ptr<TweenCase>> hideTweens;
};

void RegisterTreasureComponents();

}  // namespace Brightwell::HarborFalcon
