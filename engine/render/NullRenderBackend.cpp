/*
 * Counts the world's live enabled cameras and hands them the target size.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/core/EnabledSet.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

void NullRenderBackend::Render(World& world, RenderSize size) {
    stats_ = {};
    for (Camera* c : Camera::Enabled()) {
        if (c->GetWorld() != &world || !Live(*c)) continue;
        // An empty target leaves the camera's size alone; it still counts.
        if (size.width > 0 && size.height > 0) c->SetPixelSize(size.width, size.height);
        ++stats_.cameras;
    }
}

}  // namespace engine
