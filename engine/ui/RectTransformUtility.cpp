/*
 * Carries screen points back onto an element's plane by resolving the element with its canvas
 * frame and inverting the maps. The hit test compares in the element's local space, so rotated
 * elements are tested against their real shape rather than their screen box.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local) {
    const GameObject* g = rect.GetGameObject();
    if (!g) return false;
    CanvasFrame frame;
    RectNode n = RectLayout::Resolve(*g, &frame);
    Vector2 canvasPoint;
    Affine2 inv;
    // The second inversion fails when the element's map is flattened, as by a zero scale; the
    // output is written only on success.
    if (!frame.ScreenToCanvas(screen, canvasPoint) || !n.toCanvas.Invert(inv)) return false;
    local = inv.Apply(canvasPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
    Rect r = rect.GetRect();
    // Both edges are inclusive, so a point on a border shared by two neighbours hits both.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector3& world) {
    const GameObject* g = rect.GetGameObject();
    if (!g) return false;
    CanvasFrame frame;
    // Only the frame is needed, as the point may lie outside the rectangle.
    RectLayout::Resolve(*g, &frame);
    Vector2 canvasPoint;
    if (!frame.ScreenToCanvas(screen, canvasPoint)) return false;
    world = frame.ToWorld(canvasPoint);
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
