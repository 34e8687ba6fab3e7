#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// What lines and trails share: a camera-facing ribbon whose width and colour run from a start
// value to an end value along its points.
class RibbonRenderer : public Renderer {
public:
    // The ribbon's points in world space, in drawing order.
    virtual std::vector<Vector3> WorldPositions() const = 0;
    // Around every point, widened by half the larger width; the object's position when empty.
    Bounds WorldBounds() const;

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
        v("startWidth", startWidth_);
        v("endWidth", endWidth_);
        v("startColor", startColor_);
        v("endColor", endColor_);
    }

protected:
    RibbonRenderer(float startWidth, float endWidth, Color startColor, Color endColor)
        : startWidth_(startWidth), endWidth_(endWidth), startColor_(startColor), endColor_(endColor) {}

private:
    float startWidth_;
    float endWidth_;
    Color startColor_;
    Color endColor_;
};

}  // namespace engine
