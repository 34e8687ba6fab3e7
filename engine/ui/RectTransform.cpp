/*
 * Answers questions about an element's computed geometry by resolving it through its parents with
 * RectLayout on each call. Its local corners go through the node's map to canvas space and then
 * through the frame to the world or the screen. SetSizeWithCurrentAnchors works the other way,
 * writing the size delta that yields a wanted size.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

void LocalCorners(const Rect& r, Vector2 out[4]) {
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.y + r.height};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x + r.width, r.y};
}

}  // namespace

Rect RectTransform::GetRect() const {
    const GameObject* g = GetGameObject();
    return g ? RectLayout::Resolve(*g).rect : Rect{};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const GameObject* g = GetGameObject();
    if (!g) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    CanvasFrame frame;
    RectNode n = RectLayout::Resolve(*g, &frame);
    Vector2 c[4];
    LocalCorners(n.rect, c);
    for (int i = 0; i < 4; ++i) out[i] = frame.ToWorld(n.toCanvas.Apply(c[i]));
}

// On false, corners before the unseen one are already written, so the array must not be used.
bool RectTransform::GetScreenCorners(Vector2 out[4]) const {
    const GameObject* g = GetGameObject();
    if (!g) return false;
    CanvasFrame frame;
    RectNode n = RectLayout::Resolve(*g, &frame);
    Vector2 c[4];
    LocalCorners(n.rect, c);
    for (int i = 0; i < 4; ++i)
        if (!frame.ToScreen(n.toCanvas.Apply(c[i]), out[i])) return false;
    return true;
}

Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    if (!GetScreenCorners(c)) return {};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenPosition() const {
    const GameObject* g = GetGameObject();
    if (!g) return {};
    CanvasFrame frame;
    RectNode n = RectLayout::Resolve(*g, &frame);
    Vector2 out;
    // The pivot is the origin of the element's local space, so mapping {0, 0} is enough.
    frame.ToScreen(n.toCanvas.Apply({0, 0}), out);
    return out;
}

Canvas* RectTransform::GetCanvas() const {
    const GameObject* g = GetGameObject();
    return g ? g->GetComponentInParent<Canvas>() : nullptr;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Transform* t = GetTransform();
    float parentSize = 0;
    if (t && t->Parent()) {
        Rect pr = RectLayout::Resolve(*t->Parent()->GetGameObject()).rect;
        parentSize = axis == Axis::Horizontal ? pr.width : pr.height;
    } else {
        // Without a parent the bare screen at scale 1 stands in, matching the root node that
        // Resolve uses under no canvas.
        CanvasFrame f = RectLayout::MakeFrame(nullptr);
        parentSize = axis == Axis::Horizontal ? f.screenSize.x : f.screenSize.y;
    }
    // Solves size = span + sizeDelta for the delta: with a parent 400 wide, anchors 0.25 and 0.75
    // and a wanted 250, it is 250 - 200 = 50. With anchors apart, a later change of the parent's
    // size changes the element's size again.
    if (axis == Axis::Horizontal) sizeDelta_.x = size - parentSize * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - parentSize * (anchorMax_.y - anchorMin_.y);
}

}  // namespace engine
