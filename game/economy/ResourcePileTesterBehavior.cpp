/*
 * Spawned items start at the tester's own pose and are offered to the pile; an item it refuses, or
 * one it gives back on withdrawal, is destroyed. The batch routine repeats the single spawn with a
 * pause after each.
 */
#include "game/economy/ResourcePileTesterBehavior.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/economy/ResourceBehavior.h"

namespace Brightwell::HarborFalcon {

void ResourcePileTesterBehavior::Spawn(const engine::TemplateRef& item) {
    engine::GameObject* object = engine::Instantiate(item);
    if (!object) return;
    object->GetTransform()->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
    ResourceBehavior* resource = object->GetComponent<ResourceBehavior>();
    StorageBehavior* storage = pile.Get();
    // What the pile does not take is not left lying about.
    if (!resource || !storage || !storage->Store(resource)) GetWorld()->Destroy(object);
}

// The template is taken by value so that the routine keeps its own copy across the waits. The
// tenth item comes after nine waits, about 0.9 seconds in.
engine::Routine ResourcePileTesterBehavior::SpawnLots(engine::TemplateRef item) {
    for (int i = 0; i < kLotsCount; ++i) {
        Spawn(item);
        co_await engine::Wait::Seconds(kLotsInterval);
    }
}

void ResourcePileTesterBehavior::Withdraw(ResourceType type) {
    StorageBehavior* storage = pile.Get();
    if (!storage) return;
    if (ResourceBehavior* item = storage->Withdraw(type)) GetWorld()->Destroy(item->GetGameObject());
}

}  // namespace Brightwell::HarborFalcon
