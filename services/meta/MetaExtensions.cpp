/*
 * Clears a transform's children or writes its local position, rotation and scale, passing over a
 * null transform.
 */
#include "services/meta/MetaExtensions.h"

#include <vector>

namespace OrielGames::Internal::MetaSystems {

void TransformExtensionMethods::DestroyChildren(engine::Transform* transform) {
    if (!transform) return;
    // A copy of the list, so the loop stays valid if destroying a child changes the parent's own
    // list.
    const std::vector<engine::Transform*> children = transform->Children();
    for (engine::Transform* child : children)
        if (engine::World* world = child->GetGameObject()->GetWorld()) world->Destroy(child->GetGameObject());
}

// The null check is left to SetTransformation.
void TransformExtensionMethods::ResetTransformation(engine::Transform* transform) {
    SetTransformation(transform, engine::Vector3::Zero(), engine::Quaternion::Identity(), engine::Vector3::One());
}

void TransformExtensionMethods::SetTransformation(engine::Transform* transform, engine::Vector3 localPosition,
                                                  engine::Quaternion localRotation, engine::Vector3 localScale) {
    if (!transform) return;
    transform->SetLocalPosition(localPosition);
    transform->SetLocalRotation(localRotation);
    transform->SetLocalScale(localScale);
}

}  // namespace OrielGames::Internal::MetaSystems
