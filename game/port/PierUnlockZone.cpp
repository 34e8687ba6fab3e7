/*
 * Runs a one-shot pad. Initialise stores the callback, sets isArmed, switches the collider on,
 * fades the canvas in and starts the highlight. The player's entry then uses up the callback and
 * undoes all of that, with the object switched off at the end of the fade-out. isArmed and the
 * stored callback make the entry count once until Initialise runs again. The guiding arrow is
 * separate: it is made on request and removed on entry.
 */
#include "game/port/PierUnlockZone.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "framework/core/Collaborator.h"
#include "framework/particles/ParticlesController.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/PlayerBehavior.h"
#include "game/port/INavigationArrows.h"

namespace Brightwell::HarborFalcon {

void PierUnlockZone::ResetState() { Collaborator<INavigationArrows>::Register(nullptr); }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("PierUnlockZone", &PierUnlockZone::ResetState, engine::ProcessState::Services);
}  // namespace

int PierUnlockZone::HighlightParticleHash() {
    static const int hash = ParticlesController::GetHash(HIGHLIGHT_PARTICLE_NAME);
    return hash;
}

// Both fades share fadeCase, so the old one is ended before a new one starts. Otherwise a fade-out
// still running when the pad is armed again would switch its object off at the end.
void PierUnlockZone::StopFade() {
    if (fadeCase && fadeCase->isActive) fadeCase->Kill();
    fadeCase = nullptr;
}

void PierUnlockZone::Initialise(const std::string& icon, SimpleCallback onEntered) {
    if (engine::Image* image = iconImage.Get()) image->SetSprite(icon);
    onZoneEntered = std::move(onEntered);
    isArmed = true;
    GetGameObject()->SetActive(true);
    boxCollider = GetGameObject()->GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* collider = boxCollider.Get()) collider->SetEnabled(true);

    StopFade();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        fadeCase = TweenExtensions::DOFade(group, 1.0f, FADE_TIME);
    }

    // The old highlight is stopped before its pointer is overwritten; after that nothing here
    // could reach it.
    if (highlightParticleCase) highlightParticleCase->ForceDisable();
    highlightParticleCase = ParticlesController::PlayParticle(HighlightParticleHash());
    if (highlightParticleCase) {
        highlightParticleCase->SetPosition(GetTransform()->Position())
            ->SetRotation(engine::Quaternion::Euler(90, 0, -90))
            ->SetScale(engine::Vector3::One() * HIGHLIGHT_SCALE);
    }
}

void PierUnlockZone::OnTriggerEnter(engine::Collider* other) {
    const PlayerBehavior* player = PlayerBehavior::Instance();
    // Only a collider on the player's own object counts, not one on a child object.
    if (!isArmed || !other || !player || other->GetGameObject() != player->GetGameObject()) return;
    isArmed = false;

    // Taken out first, so that nothing can run it a second time.
    SimpleCallback entered = onZoneEntered;
    onZoneEntered.Clear();
    entered();
    DisableNavigationArrow();
    if (engine::BoxCollider* collider = boxCollider.Get()) collider->SetEnabled(false);
    if (highlightParticleCase) highlightParticleCase->ForceDisable();
    highlightParticleCase = nullptr;

    StopFade();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The fade can outlast the zone, so the completion checks a Ref instead of using this.
    engine::Ref<PierUnlockZone> self(this);
    fadeCase = TweenExtensions::DOFade(group, 0.0f, FADE_TIME)->OnComplete([self] {
        if (PierUnlockZone* zone = self.Get()) zone->GetGameObject()->SetActive(false);
    });
}

void PierUnlockZone::CreateNavigationArrow() {
    DisableNavigationArrow();
    INavigationArrows* arrows = Collaborator<INavigationArrows>::Get();
    if (!arrows) return;
    engine::Vector3 target = GetTransform()->Position();
    // A pad at x = 5 gets its arrow end at x = 4.
    target.x += ARROW_OFFSET_X;
    navigationArrowCase = arrows->CreateLineArrow(PlayerBehavior::Transform(), target);
}

void PierUnlockZone::DisableNavigationArrow() {
    if (!navigationArrowCase) return;
    // Taken out and cleared before the call, so a nested call finds no arrow. A moved-from
    // std::function has no guaranteed state, hence the explicit nullptr.
    auto disable = std::move(navigationArrowCase);
    navigationArrowCase = nullptr;
    disable();
}

}  // namespace Brightwell::HarborFalcon
