/*
 * Keeps a back end drawing a world each frame: the constructor's hook borrows both by reference,
 * and the destructor removes it.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/World.h"

namespace engine {

RenderHook::RenderHook(World& world, RenderBackend& backend, SizeSource size) : world_(world) {
    hook_ = world.AddHook(FramePhase::Render, [&world, &backend, size = std::move(size)] {
        backend.Render(world, size ? size() : RenderSize{});
    });
}

RenderHook::~RenderHook() { world_.RemoveHook(hook_); }

}  // namespace engine
