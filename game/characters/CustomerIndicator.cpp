/*
 * Shows an order's icon and count, and scales the badge in and out. Init starts a new order,
 * UpdateAmount rewrites the text, and Show and Hide share a single scale tween that each of them
 * kills before doing anything else. The shown flag follows the last request, not the animation:
 * after an animated Hide it is false while the object is still active and shrinking.
 */
#include "game/characters/CustomerIndicator.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

// Has to be read before Show first sets the scale to zero, as this is the size it grows back to.
void CustomerIndicator::Awake() { defaultScale = GetTransform()->LocalScale(); }

void CustomerIndicator::OnDestroy() { KillScale(); }

void CustomerIndicator::Init(int newCapacity, const std::string& sprite, engine::Color color) {
    capacity = newCapacity;
    amount = 0;
    iconOnly = false;
    if (engine::GameObject* count = amountObject.Get()) count->SetActive(true);
    SetIcon(sprite);
    SetIconColor(color);
    WriteAmount();
}

void CustomerIndicator::UpdateAmount(int count) {
    amount = count;
    WriteAmount();
}

void CustomerIndicator::WriteAmount() {
    if (engine::Text* text = amountText.Get()) text->SetText(fmt::format(AMOUNT_FORMAT, amount, capacity));
}

void CustomerIndicator::SetIcon(const std::string& sprite) {
    if (engine::Image* image = icon.Get()) image->SetSprite(sprite);
}

void CustomerIndicator::SetIconColor(engine::Color color) {
    if (engine::Image* image = icon.Get()) image->SetColor(color);
}

void CustomerIndicator::SetIconOnlyMode() {
    // Counting goes on while the text is hidden; Init is what brings the text back.
    iconOnly = true;
    if (engine::GameObject* count = amountObject.Get()) count->SetActive(false);
}

const std::string& CustomerIndicator::CurrentIcon() const {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    const engine::Image* image = icon.Get();
    return image ? image->Sprite() : none;
}

void CustomerIndicator::Show(bool instant) {
    // A running Hide has to die first, or its completion would deactivate the badge just shown.
    KillScale();
    shown = true;
    GetGameObject()->SetActive(true);
    engine::Transform* t = GetTransform();
    // Squared lengths avoid a square root: at 40 units 1600 is below 2500, so the badge animates.
    // With no player it appears at full size at once.
    const bool near = PlayerBehavior::Instance() && (PlayerBehavior::Position() - t->Position()).SqrMagnitude() <
                                                        ANIMATION_DISTANCE * ANIMATION_DISTANCE;
    if (instant || !near) {
        t->SetLocalScale(defaultScale);
        return;
    }
    t->SetLocalScale(Vector3::Zero());
    scaleCase = TweenExtensions::DOScale(t, defaultScale, SCALE_TIME);
    scaleCase->SetEasing(Ease::Type::BackOut);
}

void CustomerIndicator::Hide(bool instant) {
    KillScale();
    shown = false;
    if (instant) {
        GetGameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self(GetGameObject());
    scaleCase = TweenExtensions::DOScale(GetTransform(), 0.0f, SCALE_TIME);
    scaleCase->SetEasing(Ease::Type::BackIn)->OnComplete([self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
    });
}

void CustomerIndicator::KillScale() {
    if (scaleCase && scaleCase->isActive) scaleCase->Kill();
    // Dropped even when already finished, so no stale tween is held.
    scaleCase.reset();
}

}  // namespace Brightwell::HarborFalcon
