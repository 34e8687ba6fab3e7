#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points against interface rectangles. The rectangle's canvas decides how the screen
// maps to it (world-space canvases through their camera), so no camera is passed.
class RectTransformUtility {
public:
    // The point in the rectangle's local space (pivot at the origin); false when the
    // pointer's ray misses a world-space canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The point on the rectangle's plane in world space (screen pixels for screen-space).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& world);
    // Through the camera; without one, the world point is already a screen point.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
