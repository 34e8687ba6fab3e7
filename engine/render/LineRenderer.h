#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RibbonRenderer.h"

namespace engine {

// A polyline drawn as a camera-facing ribbon (ropes, aiming lines), its width and colour
// interpolated from start to end, tinted by the material's colour. Points are in world space,
// or in the object's space with useWorldSpace off.
class LineRenderer final : public RibbonRenderer {
public:
    LineRenderer() : RibbonRenderer(0.1f, 0.1f, Color::White(), Color::White()) {}

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    // Out of range: the origin (reading) or nothing (writing).
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& Positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    // The points in world space, the closing point repeated when looping.
    std::vector<Vector3> WorldPositions() const override;

    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    template <class V>
    void Fields(V& v) {
        RibbonRenderer::Fields(v);
        v("positions", positions_);
        v("useWorldSpace", useWorldSpace_);
        v("loop", loop_);
    }

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace engine
