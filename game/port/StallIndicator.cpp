/*
 * Shows and hides the badge by scaling it between zero and its authored size. isShowing holds what
 * was asked for, isVisible whether the badge is scaled up or on its way there. Show and Hide set
 * the first; the second also follows the distance scan, which calls PlayerEnteredZone and
 * PlayerLeavedZone. Awake has to run before these, as it stores the size they scale to.
 */
#include "game/port/StallIndicator.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

// An authored badge that is up counts as shown: the distance scan takes it from there.
void StallIndicator::Awake() {
    const engine::Transform* t = ScaledTransform();
    if (t) defaultScale = t->LocalScale();
    isShowing = isVisible = t && t->GetGameObject()->ActiveSelf() && defaultScale.SqrMagnitude() > 0;
}

void StallIndicator::OnEnable() {
    if (registered) return;
    DistanceToggleRegistration::Add(this);
    registered = true;
}

void StallIndicator::OnDisable() {
    KillScale();
    if (!registered) return;
    DistanceToggleRegistration::Remove(this);
    registered = false;
}

void StallIndicator::OnDestroy() {
    KillScale();
    // Removed here too, so that the scan keeps no pointer to a destroyed badge; the flag prevents
    // a second removal after OnDisable.
    if (registered) DistanceToggleRegistration::Remove(this);
    registered = false;
}

engine::Transform* StallIndicator::ScaledTransform() const {
    if (engine::Canvas* c = canvas.Get()) return c->GetTransform();
    return GetTransform();
}

engine::Vector3 StallIndicator::DistancePointPosition() const {
    const engine::Transform* t = ScaledTransform();
    return t ? t->Position() : engine::Vector3::Zero();
}

void StallIndicator::KillScale() {
    if (scaleCase && scaleCase->isActive) scaleCase->Kill();
    scaleCase = nullptr;
}

void StallIndicator::ScaleTo(engine::Vector3 scale) {
    // An earlier tween is stopped first, or two would write the same scale.
    KillScale();
    if (engine::Transform* t = ScaledTransform())
        scaleCase = TweenExtensions::DOScale(t, scale, SCALE_TIME)->SetEasing(Ease::Type::SineInOut);
}

void StallIndicator::Init(std::int32_t capacityValue, const std::string& sprite, engine::Color color) {
    capacity = capacityValue;
    SetIcon(sprite);
    SetIconColor(color);
    // Runs last because the text uses the new capacity: with 20 it reads "0/20".
    UpdateAmount(0);
}

std::string StallIndicator::AmountText() const { return fmt::format(fmt::runtime(AMOUNT_FORMAT), amount, capacity); }

void StallIndicator::UpdateAmount(std::int32_t count) {
    // Kept even without a text object, and not clamped: a count of 12 with capacity 10 reads
    // "12/10".
    amount = count;
    if (engine::Text* text = amountText.Get()) text->SetText(AmountText());
}

void StallIndicator::SetIcon(const std::string& sprite) {
    currentIcon = sprite;
    if (engine::Image* image = icon.Get()) image->SetSprite(sprite);
}

void StallIndicator::SetIconColor(engine::Color color) {
    if (engine::Image* image = icon.Get()) image->SetColor(color);
}

void StallIndicator::SetIconOnlyMode() {
    if (engine::Text* text = amountText.Get()) text->GetGameObject()->SetActive(false);
    if (engine::RectTransform* rect = background.Get())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, iconOnlyWidth);
}

void StallIndicator::Show(bool instant) {
    isShowing = true;
    if (instant) {
        // A tween still running would overwrite the scale set below.
        KillScale();
        if (engine::Transform* t = ScaledTransform()) t->SetLocalScale(defaultScale);
        isVisible = true;
        return;
    }
    if (DistanceToggleRegistration::IsWithin(*this, PlayerBehavior::Position())) PlayerEnteredZone();
}

void StallIndicator::Hide(bool instant) {
    isShowing = false;
    if (!instant) {
        PlayerLeavedZone();
        return;
    }
    KillScale();
    if (engine::Transform* t = ScaledTransform()) t->SetLocalScale(engine::Vector3::Zero());
    isVisible = false;
}

void StallIndicator::PlayerEnteredZone() {
    ScaleTo(defaultScale);
    // Changes as the tween starts, 0.3 s before the badge reaches full size.
    isVisible = true;
}

// Leaves isShowing as it is, so a badge that the player only walked away from can come back later.
void StallIndicator::PlayerLeavedZone() {
    ScaleTo(engine::Vector3::Zero());
    isVisible = false;
}

}  // namespace Brightwell::HarborFalcon
