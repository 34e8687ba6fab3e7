#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "framework/tween/TweenCase.h"
#include "game/characters/PlayerTriggerZone.h"

namespace Brightwell::HarborFalcon::Fishing {

class FishingController;

// The glowing pickup beside the fishing customer: walking into it offers a rich request of
// three fish for a video; the first one is free, at half the amount.
struct FishingRV {
    static constexpr int RV_FISH = 3;
    static constexpr float HIDE_DELAY = 0.5f;

    engine::Ref<engine::GameObject> rvObject;
    engine::Ref<engine::ParticleSystem> shineParticleSystem;
    engine::Ref<engine::Animator> animator;  // "Appear", "Disappear", "Default"
    engine::Ref<PlayerTriggerZone> triggerZone;

    template <class V>
    void Fields(V& v) {
        v("rvObject", rvObject);
        v("shineParticleSystem", shineParticleSystem);
        v("animator", animator);
        v("triggerZone", triggerZone);
    }

    void Initialise(FishingController* controller);
    void Activate();
    void Disable();
    void OnPlayerEntered();
    bool IsActive() const { return isActive; }
    // The reward window is open for the offer: the request timer waits meanwhile.
    bool IsOpen() const { return isOpen; }
    void OnWindowClosed() { isOpen = false; }
    std::int32_t RewardAmount() const { return rewardAmount; }

    // The offer's amount: half of the basis for the free first one (exact: the basis is a
    // multiple of 50).
    static std::int32_t OfferAmount(std::int32_t basis, bool first);

private:
    FishingController* fishingController = nullptr;
    bool isActive = false;
    bool isOpen = false;
    std::int32_t rewardAmount = 0;
    std::shared_ptr<TweenCase> hideCase;
};

}  // namespace Brightwell::HarborFalcon::Fishing
