/*
 * Runs a container's floating panel as a set of tweens over one canvas, which shows either the
 * storage count or the delivery bar. Two flags steer it: isShowing is the wish to be seen, while
 * isVisible follows the scale animation that brings the canvas up or shrinks it to nothing. Init
 * must come first, since it records the scale and position that later animations return to. Each
 * kind of tween has its own handle, which is killed before a new one replaces it, and callbacks
 * that could outlive the panel test a life token before they touch it.
 */
#include "game/port/ContainerUIIndicator.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

// The default member initialisers run before the assignment, so the copy already holds a life
// token of its own.
ContainerUIIndicator::ContainerUIIndicator(const ContainerUIIndicator& other) { *this = other; }

// Only the authored part is copied: the copy has its own life and no tweens.
ContainerUIIndicator& ContainerUIIndicator::operator=(const ContainerUIIndicator& other) {
    if (this == &other) return *this;
    canvas = other.canvas;
    backgroundRect = other.backgroundRect;
    storageUIPanel = other.storageUIPanel;
    fishIcon = other.fishIcon;
    capacity = other.capacity;
    deliveringUIPanel = other.deliveringUIPanel;
    deliveringProgressImage = other.deliveringProgressImage;
    deliveryCanvasPosition = other.deliveryCanvasPosition;
    leftPadding = other.leftPadding;
    rightPadding = other.rightPadding;
    middleGap = other.middleGap;
    showingDistance = other.showingDistance;
    return *this;
}

ContainerUIIndicator::~ContainerUIIndicator() { Clear(); }

engine::Transform* ContainerUIIndicator::CanvasTransform() const {
    engine::Canvas* c = canvas.Get();
    return c ? c->GetTransform() : nullptr;
}

engine::Vector3 ContainerUIIndicator::DistancePointPosition() const {
    const engine::Transform* t = CanvasTransform();
    return t ? t->Position() : engine::Vector3::Zero();
}

// The handle can outlast a finished tween, hence the isActive test; it ends up null either way.
void ContainerUIIndicator::Kill(std::shared_ptr<TweenCase>& tween) {
    if (tween && tween->isActive) tween->Kill();
    tween = nullptr;
}

// Must run while the canvas stands at its authored scale and place, because both are stored here
// as the pose to return to. With the default paddings and gap blankSpace is 5 + 5 + 5 = 15.
void ContainerUIIndicator::Init(std::int32_t capacityValue, const std::string& icon, engine::Color color) {
    maxCapacity = capacityValue;
    blankSpace = leftPadding + rightPadding + middleGap;
    const engine::Canvas* c = canvas.Get();
    isShowing = isVisible = c && c->GetGameObject()->ActiveSelf();
    if (const engine::Transform* t = CanvasTransform()) {
        defaultScale = t->LocalScale();
        defaultLocalPosition = t->LocalPosition();
    }
    // Taken before SetIcon replaces the sprite, and kept on a later Init, when the image may
    // already show a fish set by an earlier one.
    if (const engine::Image* image = fishIcon.Get(); image && defaultIcon.empty()) defaultIcon = image->Sprite();
    SetIcon(icon);
    SetIconColor(color);
    UpdateAmount(0);
}

void ContainerUIIndicator::UpdateAmount(std::int32_t count) {
    if (engine::Text* text = capacity.Get())
        text->SetText(fmt::format(fmt::runtime(AMOUNT_FORMAT), count, maxCapacity));
    // The text's preferred width is known once the new string is laid out, a frame on.
    Kill(textCase);
    std::weak_ptr<int> alive = Life();
    // Several changes within one frame replace each other's handle, so the width is measured for
    // the last text.
    textCase = Tween::NextFrame([this, alive] {
        if (alive.expired()) return;
        ResizeToText();
    });
}

void ContainerUIIndicator::ResizeToText() {
    engine::Text* text = capacity.Get();
    if (!text) return;
    const float textWidth = text->PreferredWidth();
    if (auto* rect = text->GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, textWidth + TEXT_EXTRA_WIDTH);
    engine::RectTransform* background = backgroundRect.Get();
    if (!background) return;
    float iconWidth = 0;
    if (engine::Image* image = fishIcon.Get())
        if (auto* iconRect = image->GetGameObject()->GetComponent<engine::RectTransform>())
            iconWidth = iconRect->Size().x;
    const float from = background->Size().x;
    // For example, blank space 15, an icon 20 wide and a text 30 wide give a background of 65,
    // while the text's own rect gets 32. A missing icon counts as 0.
    const float to = blankSpace + iconWidth + textWidth;
    Kill(resizeCase);
    std::weak_ptr<int> alive = Life();
    resizeCase = Tween::DoFloat(from, to, RESIZE_TIME, [this, alive](float width) {
                     if (!alive.expired()) SetBackgroundWidth(width);
                 })->SetEasing(Ease::Type::SineInOut);
}

void ContainerUIIndicator::SetBackgroundWidth(float width) {
    if (engine::RectTransform* background = backgroundRect.Get())
        background->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void ContainerUIIndicator::SetIcon(const std::string& icon) {
    currentIcon = icon;
    if (engine::Image* image = fishIcon.Get()) image->SetSprite(icon);
}

void ContainerUIIndicator::ResetIcon() { SetIcon(defaultIcon); }

void ContainerUIIndicator::SetIconColor(engine::Color color) {
    if (engine::Image* image = fishIcon.Get()) image->SetColor(color);
}

void ContainerUIIndicator::Show() { isShowing = true; }

// Withdraws the wish to show as well as the picture, unlike HideAnimation, which leaves isShowing
// alone so that the panel can come back when the player does.
void ContainerUIIndicator::Hide(bool instant) {
    isShowing = false;
    if (!instant) {
        HideAnimation();
        return;
    }
    Kill(scaleCase);
    // The instant way hides by zero scale on an active canvas: ShowAnimation changes nothing but
    // the scale, so an inactive canvas would stay unseen.
    if (engine::Canvas* c = canvas.Get()) c->GetGameObject()->SetActive(true);
    if (engine::Transform* t = CanvasTransform()) t->SetLocalScale(engine::Vector3::Zero());
    isVisible = false;
}

void ContainerUIIndicator::ScaleCanvas(engine::Vector3 scale) {
    // A show and a hide can follow each other quickly; without this two tweens would pull the
    // scale in opposite directions.
    Kill(scaleCase);
    if (engine::Transform* t = CanvasTransform())
        scaleCase = TweenExtensions::DOScale(t, scale, SCALE_TIME)->SetEasing(Ease::Type::SineInOut);
}

void ContainerUIIndicator::ShowAnimation() {
    ScaleCanvas(defaultScale);
    isVisible = true;
}

void ContainerUIIndicator::HideAnimation() {
    ScaleCanvas(engine::Vector3::Zero());
    isVisible = false;
}

// Chains four steps: the canvas moves, the bar fills, the callback runs, and after the shrink the
// storage panel is restored. For a deliveringTime of 4 the callback comes about 0.2 + 4 = 4.2 s
// after the call and the restore at about 4.5 s.
void ContainerUIIndicator::EnableDeliveringPanel(float deliveringTime, std::function<void()> callback) {
    isDelivering = true;
    if (engine::GameObject* g = storageUIPanel.Get()) g->SetActive(false);
    if (engine::GameObject* g = deliveringUIPanel.Get()) g->SetActive(true);
    if (engine::Image* progress = deliveringProgressImage.Get()) progress->SetFillAmount(0);
    // A pending text measurement or resize would overwrite the fixed delivery width, and a pending
    // reset from an earlier delivery would swap the panels back in the middle of this one.
    Kill(resizeCase);
    Kill(textCase);
    Kill(fillCase);
    Kill(resetCase);
    SetBackgroundWidth(DELIVERY_BACKGROUND_WIDTH);

    std::weak_ptr<int> alive = Life();
    auto finish = [this, alive, callback = std::move(callback)] {
        if (alive.expired()) return;
        if (callback) callback();
        if (alive.expired()) return;  // the callback may have taken the container away
        // Comes after the callback, so a Show made inside the callback does not last.
        isShowing = false;
        HideAnimation();
        // Waits exactly as long as the shrink takes, so the move back and the swap of panels
        // happen once the canvas has no size.
        resetCase = Tween::DelayedCall(SCALE_TIME, [this, alive] {
            if (alive.expired()) return;
            if (engine::Transform* t = CanvasTransform()) t->SetLocalPosition(defaultLocalPosition);
            if (engine::GameObject* g = storageUIPanel.Get()) g->SetActive(true);
            if (engine::GameObject* g = deliveringUIPanel.Get()) g->SetActive(false);
            isDelivering = false;
        });
    };
    auto fill = [this, alive, deliveringTime, finish = std::move(finish)] {
        if (alive.expired()) return;
        if (engine::Image* progress = deliveringProgressImage.Get())
            fillCase = TweenExtensions::DOFillAmount(progress, 1.0f, deliveringTime)->OnComplete(finish);
        else fillCase = Tween::DelayedCall(deliveringTime, finish);  // no bar: the delivery takes its time all the same
    };
    Kill(moveCase);
    if (engine::Transform* t = CanvasTransform())
        moveCase = TweenExtensions::DOLocalMove(t, deliveryCanvasPosition, DELIVERY_MOVE_TIME)
                       ->SetEasing(Ease::Type::BackOut)
                       ->OnComplete(fill);
    else moveCase = Tween::DelayedCall(DELIVERY_MOVE_TIME, fill);
}

void ContainerUIIndicator::Enable() {
    if (engine::Canvas* c = canvas.Get()) c->GetGameObject()->SetActive(true);
}

void ContainerUIIndicator::Disable() {
    if (engine::Canvas* c = canvas.Get()) c->GetGameObject()->SetActive(false);
}

// Touches the tweens alone: the flags, the active panel and the canvas pose stay as they were at
// that moment.
void ContainerUIIndicator::Clear() {
    Kill(resizeCase);
    Kill(textCase);
    Kill(scaleCase);
    Kill(moveCase);
    Kill(fillCase);
    Kill(resetCase);
}

}  // namespace Brightwell::HarborFalcon
