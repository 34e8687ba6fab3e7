#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RibbonRenderer.h"

namespace engine {

// Leaves a fading ribbon behind a moving object (flying coins, the boat's wake): the object's
// position is recorded each frame once it has moved minVertexDistance, and each point lives for
// `time` seconds of scaled game time. Drawn camera-facing like a line, newest point first.
class TrailRenderer final : public RibbonRenderer {
public:
    TrailRenderer() : RibbonRenderer(0.2f, 0.0f, Color::White(), Color{1, 1, 1, 0}) {}

    struct Point {
        Vector3 position;
        double time = 0;  // game time the point was recorded
    };

    void OnEnable() override {
        RibbonRenderer::OnEnable();
        Clear();
    }
    void LateUpdate() override;

    // Forgets every recorded point (a pooled object placed somewhere new leaves no streak).
    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }
    // Newest first: the object's current position, then the recorded points.
    std::vector<Vector3> WorldPositions() const override;

    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    template <class V>
    void Fields(V& v) {
        RibbonRenderer::Fields(v);
        v("time", time_);
        v("emitting", emitting_);
        v("minVertexDistance", minVertexDistance_);
    }

private:
    float time_ = 0.5f;
    bool emitting_ = true;
    float minVertexDistance_ = 0.1f;
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
