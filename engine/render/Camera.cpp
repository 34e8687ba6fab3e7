#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    Camera* found = nullptr;
    world->FindAll([&found](GameObject* g) {
        if (found || !g->CompareTag("MainCamera")) return false;
        for (Camera* c : g->GetComponents<Camera>())
            if (c->IsActiveAndEnabled()) {
                found = c;
                break;
            }
        return false;
    });
    return found;
}

}  // namespace engine
