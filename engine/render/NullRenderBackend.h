#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing. Cameras still learn the target size, so screen-space maths works headless,
// and no renderer's visibility is touched: everything stays seen unless a test says otherwise.
class NullRenderBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    void Render(World& world, RenderSize size) override;
    RenderStats Stats() const override { return stats_; }

private:
    RenderStats stats_;
};

}  // namespace engine
