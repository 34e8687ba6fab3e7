/*
 * Runs a fish from spawn to catch and keeps the pools it comes from. Spawn resets the state and
 * starts the swim; Update then fills or drains the catch bar according to IsInsideFloat, while
 * LateUpdate moves and turns the body. A full bar raises onHooked, and a call to CatchSuccess or
 * CatchFail starts the routine that pulls the fish up and raises onCaught. The flag hooked stops
 * Update alone, whereas clearing IsMoving stops both. FishSpawner only places an active fish;
 * Spawn has to be called on it afterwards.
 */
#include "game/fishing/FishBehavior.h"

#include <fmt/format.h>
#include <cmath>

#include "bridge/guide/GuideData.h"
#include "bridge/panels/GuidePanel.h"
#include "bridge/panels/KpUIManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pool/PoolManager.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/fishing/FishesDatabase.h"
#include "game/fishing/FishingController.h"
#include "game/fishing/FishingHelpers.h"
#include "game/fishing/IFishingTutorial.h"

namespace Brightwell::HarborFalcon::Fishing {

// --- Fish ---------------------------------------------------------------------------------------

void FishBehavior::Awake() { confettiPool = PoolManager::GetPoolByName(CONFETTI_POOL); }

// The object goes back to a pool, so tweens, arrow and flags must not leak into its next use. With
// IsMoving off, a reused fish stays put until Spawn.
void FishBehavior::OnDisable() {
    KillTween(fadeCase);
    KillTween(scaleCase);
    HideTutorArrow();
    IsInsideFloat = false;
    IsMoving = false;
}

// Velocity, speed and CatchingSpeed are not reset here and keep their values from the last use.
void FishBehavior::Spawn() {
    IsMoving = true;
    hooked = false;
    isHiding = false;
    IsInsideFloat = false;
    if (engine::Animator* a = animator.Get())
        if (a->HasParameter("Movement Multiplier")) a->SetFloat("Movement Multiplier", 0.0f);
    if (engine::Transform* v = visuals.Get()) {
        v->SetLocalScale(engine::Vector3::Zero());
        // A shrink left over from an earlier catch would fight the growth started next.
        KillTween(scaleCase);
        scaleCase = TweenExtensions::DOScale(v, 1.0f, 0.3f)->SetEasing(Ease::Type::SineOut);
    }
    SetFill(0.0f);
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(0.0f);
}

// The image's fill amount is the catch progress itself; there is no separate counter, so without
// an image the progress stays at 0.
float FishBehavior::Fill() const {
    const engine::Image* bar = progressBar.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

bool FishBehavior::IsBarShown() const {
    const engine::Canvas* c = canvas.Get();
    return c && c->Enabled();
}

void FishBehavior::SetFill(float value) {
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(value);
}

void FishBehavior::FadeBar(float alpha, bool disableAfter) {
    KillTween(fadeCase);
    engine::CanvasGroup* group = canvasGroup.Get();
    // With no group to fade, the canvas is switched off at once.
    if (!group) {
        if (disableAfter)
            if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
        return;
    }
    fadeCase = TweenExtensions::DOFade(group, alpha, BAR_FADE_TIME);
    if (disableAfter) {
        // The callback holds the canvas ref, not the fish, and checks it again when the fade ends.
        engine::Ref<engine::Canvas> bar = canvas;
        fadeCase->OnComplete([bar] {
            if (engine::Canvas* c = bar.Get()) c->SetEnabled(false);
        });
    }
}

void FishBehavior::Update() {
    if (hooked || !IsMoving) return;
    engine::Canvas* bar = canvas.Get();
    if (bar)
        if (engine::Camera* cam = engine::Camera::Main())
            bar->GetTransform()->SetRotation(cam->GetTransform()->Rotation());
    const float dt = engine::Time::DeltaTime();
    if (IsInsideFloat) {
        if (bar && !bar->Enabled()) {
            bar->SetEnabled(true);
            FadeBar(1.0f, false);
            isHiding = false;
        }
        // CatchingSpeed is a duration in seconds: at 1.5 and 60 frames a second each frame adds
        // about 0.011. Zero or less falls back to a tiny duration, which fills the bar almost at
        // once.
        SetFill(Fill() + dt / (CatchingSpeed > 0.0f ? CatchingSpeed : 0.0001f));
        if (Fill() >= 1.0f) {
            // Set before the event so that later updates return early and onHooked fires once per
            // Spawn.
            hooked = true;
            FadeBar(0.0f, true);
            onHooked(*this);
        }
        return;
    }
    // Once the fade-out has begun there is nothing left to drain. Without this return FadeBar
    // would restart its tween every frame and the canvas would never be switched off.
    if (isHiding) return;
    SetFill(Fill() - dt / (uncatchingSpeed > 0.0f ? uncatchingSpeed : 0.0001f));
    if (Fill() <= 0.0f) {
        SetFill(0.0f);
        isHiding = true;
        FadeBar(0.0f, true);
    }
}

engine::Quaternion FishBehavior::TiltFor(float h) {
    static const engine::Quaternion table[] = {
        engine::Quaternion::Euler(0, 0, -30), engine::Quaternion::Euler(-30, 0, 0),
        engine::Quaternion::Euler(0, 0, 30),  engine::Quaternion::Euler(30, 0, 0),
        engine::Quaternion::Euler(0, 0, -30), engine::Quaternion::Euler(-30, 0, 0)};
    h = std::fmod(h, 360.0f);
    if (h < 0) h += 360.0f;
    if (h <= 0.0f) return table[0];
    // Picks the quarter turn that holds h: 135 gives k = 1 and blends table[1] to table[2] by
    // half, while exactly 90 gives k = 0 and a full blend to table[1]. Past 270, k is 3 and
    // table[4] repeats table[0], so the circle closes without a jump.
    const int k = std::min(3, static_cast<int>(std::ceil(h / 90.0f)) - 1);
    const float from = static_cast<float>(k) * 90.0f;
    return engine::Quaternion::Slerp(table[k], table[k + 1], (h - from) / 90.0f);
}

void FishBehavior::LateUpdate() {
    if (!IsMoving) return;
    engine::Transform* t = GetTransform();
    if (engine::GameObject* arrow = tutorArrow.Get())
        arrow->GetTransform()->SetPosition(t->Position() + TUTOR_ARROW_OFFSET);
    const float dt = engine::Time::DeltaTime();
    // The position follows Velocity directly while the rotation lags behind, so a fish that
    // changes course slides a little until it has turned.
    t->SetPosition(t->Position() + Velocity * (dt * speed));
    // Height is left out so the body stays level, and the length check below avoids looking along
    // a zero vector.
    const engine::Vector3 flat{Velocity.x, 0.0f, Velocity.z};
    if (flat.SqrMagnitude() > 1e-8f)
        t->SetRotation(engine::Quaternion::Slerp(t->Rotation(), engine::Quaternion::LookRotation(flat.Normalized()),
                                                 dt * TURN_SPEED));
    const float heading = t->EulerAngles().y;
    if (heading != 0.0f)
        if (engine::Transform* v = visuals.Get()) v->SetLocalRotation(TiltFor(heading));
}

void FishBehavior::SpawnTutorArrow() {
    // Removes an earlier arrow, so a repeated call never leaves two.
    HideTutorArrow();
    if (!tutorArrowPrefab) return;
    engine::GameObject* arrow = engine::Instantiate(tutorArrowPrefab, nullptr);
    if (!arrow) return;
    arrow->GetTransform()->SetPosition(GetTransform()->Position() + TUTOR_ARROW_OFFSET);
    tutorArrow = engine::Ref<engine::GameObject>(arrow);
    // The guide moves from the cast to the marked fish, whose banner stays until it is caught.
    if (FishingController* controller = FishingController::Instance())
        if (IFishingTutorial* tutorial = controller->FishingTutorial()) tutorial->CloseTutorial();
    // Kept so that Catch can unlock this guide step and take the banner down.
    titleConfig = KPTOOL::GuideSteps::Show(static_cast<std::int32_t>(KPTOOL::GuideType::LEVEL_Guide8),
                                           KPTOOL::UIAnchors::TopRight);
}

void FishBehavior::HideTutorArrow() {
    if (engine::GameObject* arrow = tutorArrow.Get()) DestroyObject(arrow);
    tutorArrow = engine::Ref<engine::GameObject>();
}

void FishBehavior::CatchSuccess(engine::Transform* hook) { Catch(true, hook); }
void FishBehavior::CatchFail(engine::Transform* hook) { Catch(false, hook); }

// Both outcomes share the same pull; success only decides the confetti. IsMoving is cleared first,
// because LateUpdate would otherwise write the position against the routine.
void FishBehavior::Catch(bool success, engine::Transform* hook) {
    IsMoving = false;
    hooked = true;
    if (HasTutorArrow()) {
        HideTutorArrow();
        // The panel is hidden only by the catch that unlocks the step; if it is already unlocked
        // the panel is left alone.
        if (titleConfig && !titleConfig->GetLocalUnlock()) {
            titleConfig->SetLocalUnlock();
            if (KPTOOL::KpUIManager* manager = KPTOOL::KpUIManager::Inst()) manager->Hide<KPTOOL::GuidePanel>();
        }
    }
    catchRoutine = StartRoutine(CatchRoutine(success, engine::Ref<engine::Transform>(hook)));
}

// The hook ref is taken by value because a coroutine keeps copies of its parameters across
// suspensions, and it is tested again on each frame that uses it.
engine::Routine FishBehavior::CatchRoutine(bool success, engine::Ref<engine::Transform> hook) {
    engine::Transform* t = GetTransform();
    const engine::Vector3 startPosition = t->Position();
    const engine::Quaternion startRotation = t->Rotation();
    engine::Quaternion facing = startRotation;
    if (engine::Camera* cam = engine::Camera::Main())
        facing = cam->GetTransform()->Rotation() * engine::Quaternion::AngleAxis(90.0f, engine::Vector3::Up());
    const engine::Quaternion startTilt = visuals ? visuals.Get()->LocalRotation() : engine::Quaternion::Identity();
    // Pulled to just under the float, its side to the camera.
    for (float time = 0.0f; time < PULL_TIME;) {
        co_await engine::Wait::NextFrame();
        time += engine::Time::DeltaTime();
        // Capped because the last frame usually oversteps: with steps of 0.2 seconds, k runs 0.4,
        // 0.8, 1.
        const float k = std::min(1.0f, time / PULL_TIME);
        // Recomputed each frame so that the fish homes in on a float that moves; if the hook is
        // gone it heads for its starting point.
        const engine::Vector3 to = hook ? hook.Get()->Position() - engine::Vector3{0, HOOK_DEPTH, 0} : startPosition;
        t->SetPosition(engine::Vector3::Lerp(startPosition, to, k));
        t->SetRotation(engine::Quaternion::Slerp(startRotation, facing, k));
        if (engine::Transform* v = visuals.Get())
            v->SetLocalRotation(engine::Quaternion::Slerp(startTilt, engine::Quaternion::Identity(), k));
    }
    if (engine::Animator* a = animator.Get())
        if (a->HasParameter("Caught")) a->SetTrigger("Caught");
    // Then out of the water with the float.
    const engine::Vector3 offset = hook ? hook.Get()->Position() - t->Position() : engine::Vector3::Zero();
    // The fish only keeps its gap to the hook here, so the rise comes from whatever moves the
    // hook.
    for (float time = 0.0f; time < PULL_TIME;) {
        co_await engine::Wait::NextFrame();
        time += engine::Time::DeltaTime();
        if (hook) t->SetPosition(hook.Get()->Position() - offset);
    }
    // Raised for a lost fish too, and before the confetti and the shrink, which still use the
    // fish.
    onCaught(*this);
    if (success && confettiPool)
        if (engine::GameObject* confetti = confettiPool->GetPooledObject(t->Position() - engine::Vector3{0, 1, 0})) {
            if (auto* particles = confetti->GetComponent<engine::ParticleSystem>()) particles->Play();
            // The burst is switched off a second later by a delayed call that does not depend on
            // the fish, which may be gone by then.
            engine::Ref<engine::GameObject> life(confetti);
            Tween::DelayedCall(1.0f, [life] {
                if (engine::GameObject* c = life.Get()) c->SetActive(false);
            });
        }
    if (engine::Transform* v = visuals.Get()) {
        KillTween(scaleCase);
        scaleCase = TweenExtensions::DOScale(v, 0.0f, 0.2f, 0.3f);
    }
}

// --- Pools ----------------------------------------------------------------------------------------

std::string FishSpawner::PoolName(FishType type) {
    return fmt::format(fmt::runtime(POOL_NAME_FORMAT), engine::EnumToString(type));
}

FishSpawner::FishSpawner(const FishesDatabase& database) {
    for (const FishCase& entry : database.Fishes()) {
        const std::string name = PoolName(entry.type);
        // Looked up before adding, so another spawner, or a kind listed twice, shares the pool
        // under that name.
        Pool* pool = PoolManager::GetPoolByName(name);
        if (!pool) pool = PoolManager::AddPool(PoolSettings(name, PoolPrefab(entry.prefab), POOL_SIZE, true));
        if (pool) pools[entry.type] = pool;
    }
}

Pool* FishSpawner::PoolOf(FishType type) const {
    auto it = pools.find(type);
    return it == pools.end() ? nullptr : it->second;
}

// The rotation is set separately because the pool call takes only a position. Null also comes back
// when the pool gives no object or the object has no FishBehavior.
FishBehavior* FishSpawner::SpawnFish(FishType type, engine::Vector3 position, engine::Quaternion rotation) {
    Pool* pool = PoolOf(type);
    if (!pool) return nullptr;
    engine::GameObject* object = pool->GetPooledObject(position, true);
    if (!object) return nullptr;
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetRotation(rotation);
    return object->GetComponent<FishBehavior>();
}

}  // namespace Brightwell::HarborFalcon::Fishing
