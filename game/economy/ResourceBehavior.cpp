/*
 * Gives pooled items their default reactions and their way back to the pool, which is looked up by
 * resource type through ResourceManager.
 */
#include "game/economy/ResourceBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/economy/ResourceManager.h"

namespace Brightwell::HarborFalcon {

bool ResourceBehavior::IsVisible() const {
    const engine::Renderer* r = renderer.Get();
    return r && r->IsVisible();
}

void ResourceBehavior::OnStored() {
    // The random delay keeps items stored together from jumping in step.
    nextTimeJump = static_cast<float>(engine::Time::TimeAsDouble()) + engine::Random::Value();
}

bool ResourceBehavior::TryJump() { return true; }

bool ResourceBehavior::TryFlex() { return true; }

void ResourceBehavior::ParentUnderPool() {
    engine::Transform* container = nullptr;
    // An unregistered type or a missing pool leaves the container null, which puts the item at the
    // scene root.
    if (const ResourceData* data = ResourceManager::GetRegisteredData(type); data && data->Pool())
        container = data->Pool()->ObjectsContainer();
    if (engine::Transform* t = GetTransform()) t->SetParent(container, true);
}

void ResourceBehavior::ReturnToPool() {
    ParentUnderPool();
    if (engine::GameObject* g = GetGameObject()) g->SetActive(false);
}

}  // namespace Brightwell::HarborFalcon
