#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Leaves a fading ribbon behind a moving object (flying coins, the boat's wake): the object's
// position is recorded each frame once it has moved minVertexDistance, and each point lives for
// `time` seconds of scaled game time. Drawn camera-facing like a line, newest point first.
class TrailRenderer final : public Renderer {
public:
    struct Point {
        Vector3 position;
        double time = 0;  // game time the point was recorded
    };

    void OnEnable() override { Clear(); }
    void LateUpdate() override;

    // Forgets every recorded point (a pooled object placed somewhere new leaves no streak).
    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }
    // Newest first: the object's current position, then the recorded points.
    std::vector<Vector3> WorldPositions() const;
    Bounds WorldBounds() const;

    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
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
        v("time", time_);
        v("emitting", emitting_);
        v("minVertexDistance", minVertexDistance_);
        v("startWidth", startWidth_);
        v("endWidth", endWidth_);
        v("startColor", startColor_);
        v("endColor", endColor_);
    }

private:
    float time_ = 0.5f;
    bool emitting_ = true;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 0.2f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::White();
    Color endColor_{1, 1, 1, 0};
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
