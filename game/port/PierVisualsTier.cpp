/*
 * With animation, plays the shine and lifts the tier from local y -4 to 0 in 0.3 seconds,
 * rebuilding the mesh only on arrival; without animation Init changes nothing.
 */
#include "game/port/PierVisualsTier.h"

#include "engine/core/Transform.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon {

void PierVisualsTier::Init(bool animate) {
    if (!animate) return;
    if (engine::ParticleSystem* shine = shineParticle.Get()) shine->Play();
    engine::Transform* t = GetTransform();
    engine::Vector3 local = t->LocalPosition();
    local.y = RISE_FROM_HEIGHT;
    t->SetLocalPosition(local);
    TweenExtensions::DOLocalMoveY(t, 0.0f, RISE_TIME)->OnComplete([] { LevelController::UpdateNavmesh([] {}); });
}

}  // namespace Brightwell::HarborFalcon
