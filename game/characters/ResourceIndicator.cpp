/*
 * Drives a floating badge's text, background width, scale and fade. A new count sets the text at
 * once and resizes the background a frame later, first through updateTextCase, then backSizeCase.
 * isShowing is what the owner asked for and isVisible whether the badge is grown or growing: Show
 * and Hide set the first, while the distance scan changes only the second, through Grow and
 * Shrink. Each kind of tween has one slot, and the old tween is killed before a new one takes its
 * place.
 */
#include "game/characters/ResourceIndicator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

namespace {

// Stops a tween that is still running and empties its slot; a null or finished one is simply
// dropped.
void Kill(std::shared_ptr<TweenCase>& c) {
    if (c && c->isActive) c->Kill();
    c.reset();
}

}  // namespace

// A badge authored up counts as shown: the distance scan takes it from there.
void ResourceIndicator::Awake() {
    // Summed once, 5 + 5 + 5 = 15 with the default values, so a padding changed after Awake has no
    // effect on the width.
    blankSpace = leftPadding + rightPadding + middleGap;
    isShowing = isVisible = GetGameObject()->ActiveInHierarchy();
    // Grow returns to this scale, so it has to be read before a tween or an instant Hide changes
    // it.
    defaultScale = GetTransform()->LocalScale();
}

void ResourceIndicator::OnEnable() {
    // The flag keeps the badge in the scan's list at most once, and lets OnDestroy remove it only
    // if OnDisable has not already done so.
    if (registered) return;
    DistanceToggleRegistration::Add(this);
    registered = true;
}

void ResourceIndicator::OnDisable() {
    KillScale();
    if (!registered) return;
    DistanceToggleRegistration::Remove(this);
    registered = false;
}

void ResourceIndicator::OnDestroy() {
    KillScale();
    Clear();
    if (registered) DistanceToggleRegistration::Remove(this);
    registered = false;
}

float ResourceIndicator::FadeAlpha(float viewportDistance) {
    // Distance 0 gives 0.2, 0.05 gives 0.5 * 0.8 + 0.2 = 0.6, and 0.1 or more gives full opacity.
    return std::min(1.0f, 10.0f * viewportDistance) * 0.8f + 0.2f;
}

// Drawn over the player the badge would hide the one thing the player looks at.
void ResourceIndicator::LateUpdate() {
    if (!shouldFade || !PlayerBehavior::Instance()) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const Vector3 b = camera->WorldToViewportPoint(GetTransform()->Position());
    const Vector3 p = camera->WorldToViewportPoint(PlayerBehavior::Position());
    // Only x and y enter the distance, so depth plays no part.
    const float alpha = FadeAlpha(engine::Vector2{b.x - p.x, b.y - p.y}.Magnitude());
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

Vector3 ResourceIndicator::DistancePointPosition() const { return GetTransform()->Position(); }

float ResourceIndicator::DistanceToPlayer() const {
    return DistanceToggleRegistration::HorizontalDifference(*this, PlayerBehavior::Position()).Magnitude();
}

void ResourceIndicator::Init(int maximum, const std::string& sprite) {
    SetIcon(sprite);
    // The text object must be on before UpdateAmount, which returns early in icon-only mode, and
    // maxCapacity must be set because the text prints it.
    SetNormalMode();
    maxCapacity = maximum;
    UpdateAmount(0);
}

void ResourceIndicator::Init(int maximum, const std::string& sprite, engine::Color color) {
    SetIconColor(color);
    Init(maximum, sprite);
}

std::string ResourceIndicator::AmountText() const {
    return fmt::format(fmt::runtime(AMOUNT_FORMAT), amount, maxCapacity);
}

bool ResourceIndicator::IsIconOnly() const {
    const engine::Text* text = capacity.Get();
    return !text || !text->GetGameObject()->ActiveSelf();
}

void ResourceIndicator::UpdateAmount(int value) {
    // The value is not stored either, so Amount() keeps the last count that was shown.
    if (IsIconOnly()) return;
    amount = value;
    capacity->SetText(AmountText());
    // The text's width is only known once it is laid out, a frame on; a later count replaces
    // the resize this one would have run.
    Kill(updateTextCase);
    // The callback goes through a Ref and checks it, as the badge may be gone by the next frame.
    engine::Ref<ResourceIndicator> self(this);
    updateTextCase = Tween::NextFrame([self] {
        if (ResourceIndicator* badge = self.Get()) badge->Resize();
    });
}

void ResourceIndicator::Resize() {
    KillResize();
    engine::Text* text = capacity.Get();
    engine::Image* image = icon.Get();
    engine::RectTransform* background = backgroundRect.Get();
    if (!text || !image || !background) return;
    const float textWidth = text->PreferredWidth();
    if (auto* textRect = text->GetComponent<engine::RectTransform>())
        textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, textWidth + 2.0f);
    const auto* iconRect = image->GetComponent<engine::RectTransform>();
    const float iconWidth = iconRect ? iconRect->GetRect().width : 0.0f;
    // The height is carried over and only the width changes: blank space 15, an icon 20 wide and a
    // text 30 wide give a background of 65.
    const float height = background->SizeDelta().y;
    backSizeCase =
        TweenExtensions::DOSize(background, Vector3{blankSpace + iconWidth + textWidth, height, 0}, RESIZE_TIME)
            ->SetEasing(Ease::Type::SineInOut);
}

void ResourceIndicator::KillResize() { Kill(backSizeCase); }

void ResourceIndicator::Clear() {
    KillResize();
    Kill(updateTextCase);
}

void ResourceIndicator::SetIcon(const std::string& sprite) {
    if (engine::Image* image = icon.Get()) image->SetSprite(sprite);
}

void ResourceIndicator::SetIconColor(engine::Color color) {
    if (engine::Image* image = icon.Get()) image->SetColor(color);
}

const std::string& ResourceIndicator::CurrentIcon() const {
    static const std::string none;
    const engine::Image* image = icon.Get();
    return image ? image->Sprite() : none;
}

void ResourceIndicator::SetNormalMode() {
    if (engine::Text* text = capacity.Get()) text->GetGameObject()->SetActive(true);
}

void ResourceIndicator::SetIconOnlyMode() {
    if (engine::Text* text = capacity.Get()) text->GetGameObject()->SetActive(false);
    Clear();  // a resize still pending would widen the badge for a text no longer there
    if (engine::RectTransform* background = backgroundRect.Get())
        background->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, iconOnlyWidth);
}

void ResourceIndicator::Show(bool instant) {
    isShowing = true;
    if (instant) {
        // A scale tween left running would overwrite the scale set on the next line.
        KillScale();
        GetTransform()->SetLocalScale(defaultScale);
        isVisible = true;
        return;
    }
    if (DistanceToPlayer() > MAX_VISIBLE_DISTANCE) return;  // the distance scan grows it later
    Grow();
}

void ResourceIndicator::Hide(bool instant) {
    isShowing = false;
    if (!instant) {
        Shrink();
        return;
    }
    KillScale();
    GetGameObject()->SetActive(true);
    GetTransform()->SetLocalScale(Vector3::Zero());
    isVisible = false;
}

void ResourceIndicator::Grow() {
    ScaleTo(defaultScale);
    // Set as the tween starts, not when it ends, so the flag is ahead of what the screen shows by
    // up to SCALE_TIME.
    isVisible = true;
}

void ResourceIndicator::Shrink() {
    ScaleTo(Vector3::Zero());
    isVisible = false;
}

void ResourceIndicator::KillScale() { Kill(spawnCase); }

void ResourceIndicator::ScaleTo(Vector3 scale) {
    // When the player turns back in the middle of an animation, this keeps two tweens from pulling
    // at the same scale.
    KillScale();
    spawnCase = TweenExtensions::DOScale(GetTransform(), scale, SCALE_TIME)->SetEasing(Ease::Type::SineInOut);
}

}  // namespace Brightwell::HarborFalcon
