/*
 * Declares a label component that takes part in the distance checks through IDistanceToggle. The
 * authored fields set its text, range and measuring point, while the private ones hold the label's
 * state and the scale it returns to.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon {

// A level label without any lock behind it ("等级 {0} 解锁" with an authored level): it only
// pops up near the player like the lock indicators' labels.
class DummyLockedIndicator final : public engine::Component, public IDistanceToggle {
public:
    // Read in OnEnable to build the text, so a later change shows up at the next enable.
    std::int32_t requiredLevel = 1;
    engine::Ref<engine::Transform> messagePointTransform;
    float showingDistance = 4.0f;
    engine::Ref<engine::Canvas> messageCanvas;
    engine::Ref<engine::Text> messageText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return showingDistance; }
    engine::Vector3 DistancePointPosition() const override;
    void PlayerEnteredZone() override;
    void PlayerLeavedZone() override;

    template <class V>
    void Fields(V& v) {
        v("requiredLevel", requiredLevel);
        v("messagePointTransform", messagePointTransform);
        v("showingDistance", showingDistance);
        v("messageCanvas", messageCanvas);
        v("messageText", messageText);
    }

private:
    // Set by OnEnable and left set by OnDisable, which just removes the registration.
    bool isShowing = false;
    bool isVisible = false;
    engine::Ref<engine::Transform> messageCanvasTransform;
    // Stays at one when there is no canvas for Awake to read.
    engine::Vector3 defaultCanvasScale = engine::Vector3::One();
    // Both zone callbacks pass this same handle to AnimateLabel, so growing and shrinking share
    // one tween slot.
    std::shared_ptr<TweenCase> messageCanvasCase;
};

}  // namespace Brightwell::HarborFalcon
