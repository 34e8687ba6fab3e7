/*
 * Runs the message label of a level lock and keeps a process-wide list through which GetIndicator
 * finds the indicator of an item. Init ties an indicator to its object and item, lists it and
 * shrinks the label to nothing; the distance scan then opens and closes the label as the player
 * comes and goes. UnlockObject only closes the label and drops the list entry. Telling the object
 * is the separate step NotifyUnlocked, so a derived indicator can delay it.
 */
#include "game/progression/LockedByXpIndicatorBase.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

namespace {
std::vector<engine::Ref<LockedByXpIndicatorBase>> g_activeIndicators;

// Entries of destroyed indicators read as null, and Init and UnlockObject dereference entries
// without a check, so both call this before they search.
void PruneDestroyed() {
    std::erase_if(g_activeIndicators, [](const engine::Ref<LockedByXpIndicatorBase>& r) { return !r; });
}
}  // namespace

void LockedByXpIndicatorBase::Awake() { KeepDefaultCanvasScale(); }

void LockedByXpIndicatorBase::KeepDefaultCanvasScale() {
    // The scale is taken once only: Init sets it to zero, and a second capture would keep zero as
    // the label's full size.
    if (defaultCanvasScaleKept) return;
    if (engine::Canvas* canvas = messageCanvas.Get()) {
        messageCanvasTransform = canvas->GetTransform();
        defaultCanvasScale = canvas->GetTransform()->LocalScale();
        defaultCanvasScaleKept = true;
    }
}

void LockedByXpIndicatorBase::OnEnable() { DistanceToggleRegistration::Add(this); }
void LockedByXpIndicatorBase::OnDisable() { DistanceToggleRegistration::Remove(this); }

engine::Vector3 LockedByXpIndicatorBase::DistancePointPosition() const { return GetTransform()->Position(); }

std::string LockedByXpIndicatorBase::LevelText(LockedByXPItem item) {
    return std::to_string(ExperienceController::GetRequredLevel(item));
}

void LockedByXpIndicatorBase::Init(IXPLockable* lockable, LockedByXPItem item) {
    lockedXPObject = lockable;
    // The interface pointer alone cannot tell that its object is gone, so a lockable that is also
    // an engine object is tracked through a Ref as well.
    auto* object = dynamic_cast<engine::Object*>(lockable);
    lockedXPObjectIsSceneObject = object != nullptr;
    lockedXPObjectLife = object;
    itemType = item;

    PruneDestroyed();
    // The first indicator listed for an item keeps the entry; a later one for the same item still
    // works but is not added.
    const bool registered = std::any_of(g_activeIndicators.begin(), g_activeIndicators.end(),
                                        [item](const auto& r) { return r->ItemType() == item; });
    if (!registered) g_activeIndicators.emplace_back(this);

    if (engine::Text* text = messageText.Get()) text->SetText(MessageFor(ExperienceController::GetRequredLevel(item)));
    // Covers an Init that comes before Awake; it has to precede the zeroing below.
    KeepDefaultCanvasScale();
    if (engine::Canvas* canvas = messageCanvas.Get()) {
        canvas->SetEnabled(true);
        canvas->GetGameObject()->SetActive(true);
        canvas->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    }
    isShowing = true;
    isVisible = false;
}

void LockedByXpIndicatorBase::AnimateLabel(std::shared_ptr<TweenCase>& labelCase, engine::Transform* label,
                                           engine::Vector3 scale) {
    // A player crossing the radius back and forth would otherwise leave two tweens driving the
    // same scale.
    if (labelCase && labelCase->isActive) labelCase->Kill();
    labelCase = nullptr;
    if (label) labelCase = TweenExtensions::DOScale(label, scale, LABEL_TIME)->SetEasing(Ease::Type::SineInOut);
}

std::string LockedByXpIndicatorBase::MessageFor(int level) { return fmt::format(fmt::runtime(MESSAGE_TEXT), level); }

void LockedByXpIndicatorBase::PlayerEnteredZone() {
    AnimateLabel(messageCanvasCase, messageCanvasTransform.Get(), defaultCanvasScale);
    isVisible = true;
}

void LockedByXpIndicatorBase::PlayerLeavedZone() {
    AnimateLabel(messageCanvasCase, messageCanvasTransform.Get(), engine::Vector3::Zero());
    isVisible = false;
}

void LockedByXpIndicatorBase::UnlockObject() {
    isShowing = false;
    if (isVisible) PlayerLeavedZone();
    PruneDestroyed();
    // Matches by item, not by identity, so an unlisted second indicator removes the entry of the
    // listed one.
    auto it = std::find_if(g_activeIndicators.begin(), g_activeIndicators.end(),
                           [this](const auto& r) { return r->ItemType() == itemType; });
    if (it != g_activeIndicators.end()) g_activeIndicators.erase(it);
}

void LockedByXpIndicatorBase::FocusCamera(std::function<void()> callback) {
    TutorialCamera::Focus(GetTransform()->Position(), focusTime, nullptr, std::move(callback), nullptr, nullptr, true);
}

void LockedByXpIndicatorBase::NotifyUnlocked() {
    if (!lockedXPObject) return;
    // The Ref is null both for a destroyed object and for a lockable that was never tracked; the
    // flag tells them apart, and only the destroyed one is skipped.
    if (lockedXPObjectIsSceneObject && !lockedXPObjectLife) return;
    lockedXPObject->OnObjectUnlocked(itemType);
}

LockedByXpIndicatorBase* LockedByXpIndicatorBase::GetIndicator(LockedByXPItem item) {
    for (const auto& r : g_activeIndicators)
        if (LockedByXpIndicatorBase* indicator = r.Get(); indicator && indicator->ItemType() == item) return indicator;
    return nullptr;
}

void LockedByXpIndicatorBase::ResetState() { g_activeIndicators.clear(); }

namespace {
// Initialising this constant is what registers ResetState, so it has to stay although nothing here
// reads it.
const bool kStateRegistered =
    engine::ProcessState::Register("LockedByXpIndicatorBase", &LockedByXpIndicatorBase::ResetState,
                                   engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
