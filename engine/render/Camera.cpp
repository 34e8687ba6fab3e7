/*
 * Turns a camera's settings and transform into view and projection matrices, and converts points
 * between world, viewport and pixel space. Screen conversions pass through viewport space and the
 * pixel size. World to viewport goes through the two matrices; the way back rebuilds the point
 * from the field of view or orthographic size instead, so both ways must agree on clamps and on z
 * as distance ahead. Enabling and disabling keep a shared list of cameras up to date, which the
 * search for the main one walks.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    // World-space canvases ask for it every frame, each: a look through the few enabled cameras.
    for (Camera* c : Enabled())
        if (c->GetWorld() == world && Live(*c) && c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::Enabled() { return EnabledSet<Camera>::Items(); }
void Camera::OnEnable() { EnabledSet<Camera>::Add(this); }
void Camera::OnDisable() { EnabledSet<Camera>::Remove(this); }

namespace {

// The camera's pose without scale: a scaled camera object must not stretch the view.
Matrix4x4 CameraToWorld(const Camera& camera) {
    const Transform* t = camera.GetTransform();
    if (!t) return Matrix4x4::Identity();
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One());
}

}  // namespace

// Both sides stay at least 1, since Aspect() and ScreenToViewportPoint divide by them: a target of
// 0 by 0 counts as 1 by 1.
void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // Our world is left-handed (+Z forward), GL's view space looks down -Z: flip Z.
    Matrix4x4 view = CameraToWorld(*this).Inverse();
    // The first index of m is the column, so this negates the whole third row, translation
    // included. A point 5 units ahead ends up at view z -5, which is why WorldToViewportPoint
    // negates z again.
    for (int c = 0; c < 4; ++c) view.m[c][2] = -view.m[c][2];
    return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float n = std::max(nearClipPlane_, 1e-4f);
    // Far is pushed past near so the depth range keeps a width: near 0.3 with far 0 gives 0.301.
    const float f = std::max(farClipPlane_, n + 1e-3f);
    if (orthographic_) {
        const float h = orthographicSize_, w = orthographicSize_ * Aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, n, f);
    }
    // ViewportToWorldPoint clamps the angle to the same range; change both together or the
    // conversions stop undoing each other.
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView_, 1e-2f, 179.0f), Aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    // In perspective, w is the distance ahead, so a point level with the camera would divide by
    // zero. Points behind keep their negative w and come out mirrored in x and y.
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const float x = v.x * 2.0f - 1.0f, y = v.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic_) {
        local = {x * orthographicSize_ * Aspect(), y * orthographicSize_, v.z};
    } else {
        const float halfHeight = std::tan(Mathf::Clamp(fieldOfView_, 1e-2f, 179.0f) * kDeg2Rad * 0.5f);
        // The view widens in proportion to distance: at 90 degrees and aspect 1, viewport (1, 0.5)
        // at z 10 gives local (10, 0, 10). Local space has +Z forward, so no flip is needed here.
        local = {x * halfHeight * Aspect() * v.z, y * halfHeight * v.z, v.z};
    }
    return CameraToWorld(*this).MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth_), s.y / static_cast<float>(pixelHeight_), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const float n = std::max(nearClipPlane_, 1e-4f);
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, n});
    Vector3 direction;
    if (orthographic_) {
        direction = GetTransform() ? GetTransform()->Forward() : Vector3::Forward();
    } else {
        const Vector3 eye = GetTransform() ? GetTransform()->Position() : Vector3::Zero();
        // The ray from the eye through the near-plane point; it needs the near distance above
        // zero, or the two points would coincide and leave no direction.
        direction = origin - eye;
    }
    return {origin, direction.Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
