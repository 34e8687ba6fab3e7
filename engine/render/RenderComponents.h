#pragma once

namespace engine {

// Registers the drawing components scene files may name (MeshFilter, Light, LineRenderer,
// TrailRenderer, VirtualCamera, CameraBrain) and the CameraBlenderSettings asset. Idempotent.
void RegisterRenderComponents();

}  // namespace engine
