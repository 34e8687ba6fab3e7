#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a camera-facing ribbon (ropes, aiming lines), its width and colour
// interpolated from start to end, tinted by the material's colour. Points are in world space,
// or in the object's space with useWorldSpace off.
class LineRenderer final : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    // Out of range: the origin (reading) or nothing (writing).
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& Positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    // The points in world space, the closing point repeated when looping.
    std::vector<Vector3> WorldPositions() const;
    // Around every point, widened by half the largest width.
    Bounds WorldBounds() const;

    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("positions", positions_);
        v("useWorldSpace", useWorldSpace_);
        v("loop", loop_);
        v("startWidth", startWidth_);
        v("endWidth", endWidth_);
        v("startColor", startColor_);
        v("endColor", endColor_);
    }

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
};

}  // namespace engine
