/*
 * Finds an element's canvas through its game object; null when it has none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::GetCanvas() const {
    const GameObject* g = GetGameObject();
    return g ? g->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace engine
