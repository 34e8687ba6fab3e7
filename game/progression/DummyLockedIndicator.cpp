/*
 * Drives a level label that is collapsed on enable and animated as the player comes and goes.
 * Awake records the canvas's authored scale, OnEnable registers the object for distance checks,
 * and the two zone callbacks hand AnimateLabel either that scale or zero as the target.
 */
#include "game/progression/DummyLockedIndicator.h"

#include "engine/core/GameObject.h"
#include "game/progression/LockedByXpIndicatorBase.h"

namespace Brightwell::HarborFalcon {

void DummyLockedIndicator::Awake() {
    if (engine::Canvas* canvas = messageCanvas.Get()) {
        messageCanvasTransform = canvas->GetTransform();
        // Has to be read before OnEnable sets the scale to zero, or PlayerEnteredZone would have
        // no size to return to.
        defaultCanvasScale = canvas->GetTransform()->LocalScale();
    }
}

void DummyLockedIndicator::OnEnable() {
    DistanceToggleRegistration::Add(this);
    if (engine::Canvas* canvas = messageCanvas.Get()) {
        canvas->SetEnabled(true);
        canvas->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    }
    if (engine::Text* text = messageText.Get()) text->SetText(LockedByXpIndicatorBase::MessageFor(requiredLevel));
    isShowing = true;
    isVisible = false;
}

void DummyLockedIndicator::OnDisable() { DistanceToggleRegistration::Remove(this); }

engine::Vector3 DummyLockedIndicator::DistancePointPosition() const {
    // Without an authored point the distance is measured from the component's own transform.
    const engine::Transform* point = messagePointTransform.Get();
    return point ? point->Position() : GetTransform()->Position();
}

void DummyLockedIndicator::PlayerEnteredZone() {
    LockedByXpIndicatorBase::AnimateLabel(messageCanvasCase, messageCanvasTransform.Get(), defaultCanvasScale);
    isVisible = true;
}

void DummyLockedIndicator::PlayerLeavedZone() {
    LockedByXpIndicatorBase::AnimateLabel(messageCanvasCase, messageCanvasTransform.Get(), engine::Vector3::Zero());
    isVisible = false;
}

}  // namespace Brightwell::HarborFalcon
