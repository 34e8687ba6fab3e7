#include "engine/render/NullRenderBackend.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

void NullRenderBackend::Render(World& world, RenderSize size) {
    stats_ = {};
    world.FindAll([&](GameObject* g) {
        for (Camera* c : g->GetComponents<Camera>()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (size.width > 0 && size.height > 0) c->SetPixelSize(size.width, size.height);
            ++stats_.cameras;
        }
        return false;
    });
}

}  // namespace engine
