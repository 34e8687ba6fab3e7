/*
 * Draws a finger that trails the mouse through two spring filters, one for each axis.
 * EnablePointer shows the container, drops the holder below the mouse and restarts the filters
 * from there; while the pointer is on, Update feeds the mouse position through them, until
 * DisablePointer fades the finger out. Short presses start a separate ring at the finger. The fade
 * and ring tweens are kept as members so that a new one can replace one still running.
 */
#include "game/hud/CreativesPointerController.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/core/DeveloperKeys.h"
#include "framework/tween/cases/TweenExtensions.h"

using Brightwell::DeveloperKeys;
using Brightwell::Ease;
using Brightwell::TweenExtensions;

namespace {
// The instance started last. It is null before the first Start, after that instance's OnDestroy
// and once the callback registered below has run.
engine::Ref<CreativesPointerController> g_instance;
const bool kStateRegistered =
    engine::ProcessState::Register("CreativesPointerController", [] { g_instance = nullptr; });
}  // namespace

// The filter begins at rest on x0, so a target that stays at x0 moves nothing. f divides all three
// terms and must not be zero. With the constants of this class (1, 0.5, 0.2) k1 is about 0.159, k2
// 0.025 and k3 0.016.
CreativesPointerController::SecondOrderDynamics::SecondOrderDynamics(float f, float z, float r, float x0)
    : xp(x0), y(x0), yd(0) {
    const float pi = engine::kPi;
    k1 = z / (pi * f);
    k2 = 1.0f / ((2.0f * pi * f) * (2.0f * pi * f));
    k3 = r * z / (2.0f * pi * f);
}

float CreativesPointerController::SecondOrderDynamics::Update(float T, float x) {
    if (T <= 0) return y;  // a frame of no time moves nothing (and divides by nothing)
    const float xd = (x - xp) / T;
    xp = x;
    // The position moves by the old velocity first and the velocity then follows from the new
    // position; swapping the two lines changes how the spring settles.
    y = y + T * yd;
    yd = yd + T * (x + k3 * xd - y - k1 * yd) / k2;
    return y;
}

CreativesPointerController* CreativesPointerController::Instance() { return g_instance.Get(); }

void CreativesPointerController::Start() {
    g_instance = this;
    isPointerEnabled = false;
    if (engine::GameObject* container = pointerContainerObject.Get()) container->SetActive(false);
    if (engine::Image* image = pointerImage.Get()) image->SetAlpha(0);
    RestartFilters();
}

void CreativesPointerController::OnDestroy() {
    Kill(fadeCase);
    Kill(clickScaleCase);
    Kill(clickFadeCase);
    // A newer instance may have taken the slot in its own Start, and then it stays.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void CreativesPointerController::Kill(std::shared_ptr<Brightwell::TweenCase>& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

// An anchored position is measured within the parent, so the mouse is converted into the parent's
// rectangle and not that of the holder, which moves. With no parent rectangle the screen position
// is returned as it is.
engine::Vector2 CreativesPointerController::PointerInHolderSpace() const {
    const engine::Vector2 screen = engine::Input::MousePosition();
    engine::RectTransform* holder = pointerHolderRectTransform.Get();
    engine::Transform* parent = holder ? holder->GetTransform()->Parent() : nullptr;
    auto* parentRect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector2 local = screen;
    if (parentRect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, screen, local);
    return local;
}

void CreativesPointerController::RestartFilters() {
    const engine::RectTransform* holder = pointerHolderRectTransform.Get();
    const engine::Vector2 at = holder ? holder->AnchoredPosition() : engine::Vector2{};
    positionXSecondOrderDynamics = SecondOrderDynamics(MOVEMENT_F, MOVEMENT_Z, MOVEMENT_R, at.x);
    positionYSecondOrderDynamics = SecondOrderDynamics(MOVEMENT_F, MOVEMENT_Z, MOVEMENT_R, at.y);
}

void CreativesPointerController::Update() {
    if (DeveloperKeys::Down(engine::KeyCode::P)) {
        if (isPointerEnabled) DisablePointer();
        else EnablePointer();
        return;
    }
    if (!isPointerEnabled) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        if (engine::Animator* animator = pointerAnimator.Get()) animator->SetBool(ANIMATOR_MOUSE_DOWN_HASH, true);
        mouseDownTime = engine::Time::TimeAsDouble();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (engine::Animator* animator = pointerAnimator.Get()) animator->SetBool(ANIMATOR_MOUSE_DOWN_HASH, false);
        // A press at 10.0 s let go at 10.2 s rings; one held until 10.5 s does not.
        if (engine::Time::TimeAsDouble() - mouseDownTime < kShortTap) ShowClick();
    }
    engine::RectTransform* holder = pointerHolderRectTransform.Get();
    if (!holder) return;
    const engine::Vector2 target = PointerInHolderSpace();
    const float dt = engine::Time::DeltaTime();
    holder->SetAnchoredPosition({positionXSecondOrderDynamics.Update(dt, target.x),
                                 positionYSecondOrderDynamics.Update(dt, target.y)});
}

void CreativesPointerController::ShowClick() {
    engine::Image* click = clickImage.Get();
    engine::RectTransform* holder = pointerHolderRectTransform.Get();
    if (!click || !holder) return;
    // The earlier ring's fade has to go first: its completion would switch the image off in the
    // middle of the new ring.
    Kill(clickScaleCase);
    Kill(clickFadeCase);
    if (auto* rect = click->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(holder->AnchoredPosition());
    click->GetGameObject()->SetActive(true);
    click->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    click->SetAlpha(1);
    clickScaleCase = TweenExtensions::DOScale(click->GetTransform(), 1.0f, kClickTime);
    clickScaleCase->SetEasing(Ease::Type::CircIn);
    engine::Ref<engine::Image> ring(click);
    clickFadeCase = TweenExtensions::DOFade(click, 0.0f, kClickTime);
    clickFadeCase->SetEasing(Ease::Type::CircIn);
    clickFadeCase->OnComplete([ring] {
        if (engine::Image* image = ring.Get()) image->GetGameObject()->SetActive(false);
    });
}

void CreativesPointerController::EnablePointer() {
    if (isPointerEnabled) return;
    isPointerEnabled = true;
    if (engine::GameObject* container = pointerContainerObject.Get()) container->SetActive(true);
    // The drop is set before RestartFilters, which reads the holder's position: for a mouse at y
    // 300 the filters start at 100 and climb.
    if (engine::RectTransform* holder = pointerHolderRectTransform.Get())
        holder->SetAnchoredPosition(PointerInHolderSpace() + engine::Vector2{0, -kEnterDrop});
    RestartFilters();
    Kill(fadeCase);
    if (engine::Image* image = pointerImage.Get()) fadeCase = TweenExtensions::DOFade(image, 1.0f, kFadeTime);
}

void CreativesPointerController::DisablePointer() {
    if (!isPointerEnabled) return;
    isPointerEnabled = false;
    Kill(fadeCase);
    engine::Image* image = pointerImage.Get();
    // The completion captures a reference to the container, not this component, and checks it
    // again in case the object is gone by then.
    engine::Ref<engine::GameObject> container(pointerContainerObject.Get());
    if (!image) {
        if (engine::GameObject* c = container.Get()) c->SetActive(false);
        return;
    }
    fadeCase = TweenExtensions::DOFade(image, 0.0f, kFadeTime);
    fadeCase->OnComplete([container] {
        if (engine::GameObject* c = container.Get()) c->SetActive(false);
    });
}

namespace Brightwell::HarborFalcon {
void RegisterCreativesPointerComponents() {
    engine::ComponentRegistry::Register<CreativesPointerController>("CreativesPointerController");
}
}  // namespace Brightwell::HarborFalcon
