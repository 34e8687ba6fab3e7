#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A view into the world: perspective (vertical field of view in degrees) or orthographic (half
// the view's height in world units). Cameras with a higher depth draw later, on top.
//
// The camera looks along its transform's forward (+Z). Screen points are in pixels of the
// target it renders to, from the bottom-left corner; viewport points go from (0, 0) there to
// (1, 1) at the top right. In both, z is the distance in front of the camera along its forward
// axis, in world units (negative behind it).
class Camera final : public Component {
public:
    static constexpr int kDefaultPixelWidth = 540;
    static constexpr int kDefaultPixelHeight = 960;

    // The first active, enabled camera tagged "MainCamera" in the current world, or nullptr.
    static Camera* Main();
    // Every enabled camera of every world, in creation order.
    static const std::vector<Camera*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

    // The size of the target the camera draws into. The render back end sets it every frame
    // from the window's drawable; headless runs keep the portrait default.
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);
    float Aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    // World to GL view space (looking down -Z), and view space to GL clip space.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z is the distance in front of the camera at which the point lies.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (z is ignored); direction of unit length.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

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

    int pixelWidth_ = kDefaultPixelWidth;
    int pixelHeight_ = kDefaultPixelHeight;
};

}  // namespace engine
