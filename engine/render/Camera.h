#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A view into the world: perspective (vertical field of view in degrees) or orthographic (half
// the view's height in world units). Cameras with a higher depth draw later, on top.
class Camera final : public Component {
public:
    // The first active, enabled camera tagged "MainCamera" in the current world, or nullptr.
    static Camera* Main();

    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float NearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float FarClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView_);
        v("orthographic", orthographic_);
        v("orthographicSize", orthographicSize_);
        v("nearClipPlane", nearClipPlane_);
        v("farClipPlane", farClipPlane_);
        v("backgroundColor", backgroundColor_);
        v("depth", depth_);
    }

private:
    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    float depth_ = 0.0f;
};

}  // namespace engine
