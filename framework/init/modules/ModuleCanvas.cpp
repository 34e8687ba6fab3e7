/*
 * Instantiates a canvas template under an optional parent and neutralises its root pose.
 */
#include "framework/init/modules/ModuleCanvas.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"

namespace Brightwell {

engine::GameObject* InstantiateModuleCanvas(const engine::TemplateRef& canvas, engine::GameObject* parent) {
    engine::GameObject* copy = engine::Instantiate(canvas, parent ? parent->GetTransform() : nullptr);
    if (!copy) return nullptr;
    engine::Transform* t = copy->GetTransform();
    // These are local values, so scale 1, position 0 and no rotation make the copy coincide with
    // its parent.
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::Identity());
    return copy;
}

}  // namespace Brightwell
