#pragma once

#include <functional>

#include "engine/render/PixelImage.h"

namespace engine {

class World;

// The size in pixels of what a frame is drawn into.
struct RenderSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const RenderSize&) const = default;
};

// What the last frame cost, for benchmarks and the log.
struct RenderStats {
    int cameras = 0;
    int renderers = 0;  // meshes, sprites, lines and trails looked at
    int visible = 0;    // of those, seen by a camera
    int batches = 0;    // instanced mesh draws (same mesh and material)
    int instances = 0;  // meshes drawn
    int drawCalls = 0;  // every draw, shadow and outline passes included
    int particles = 0;
};

// Draws a world. Two back ends: the null one for headless runs and tests, which draws nothing
// and leaves every renderer counted as seen, and the OpenGL one (engine/platform), whose
// frustum culling sets each renderer's visibility every frame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // One frame of every active, enabled camera of the world, lowest depth first.
    virtual void Render(World& world, RenderSize size) = 0;
    // The last frame's pixels, top row first. False when the back end keeps none.
    virtual bool ReadPixels(PixelImage& out) {
        (void)out;
        return false;
    }
    virtual RenderStats Stats() const { return {}; }
};

// Runs a back end in a world's render phase (after LateUpdate) for as long as it lives. The
// size is asked every frame, so a resized window is followed at once.
class RenderHook {
public:
    using SizeSource = std::function<RenderSize()>;
    RenderHook(World& world, RenderBackend& backend, SizeSource size);
    ~RenderHook();
    RenderHook(const RenderHook&) = delete;
    RenderHook& operator=(const RenderHook&) = delete;

private:
    World& world_;
    int hook_ = 0;
};

}  // namespace engine
