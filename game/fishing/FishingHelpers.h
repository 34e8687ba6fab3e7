#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon::Fishing {

// Stops a running tween and forgets it.
inline void KillTween(std::shared_ptr<TweenCase>& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

// Destroys at the end of the frame; nothing for null.
inline void DestroyObject(engine::GameObject* object) {
    if (!object) return;
    if (engine::World* world = object->GetWorld()) world->Destroy(object);
}

}  // namespace Brightwell::HarborFalcon::Fishing
