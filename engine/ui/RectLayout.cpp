/*
 * Turns anchors, pivots, rotations and scales into rectangles on a canvas, and canvases into
 * mappings to the screen. A query finds the topmost canvas, builds a CanvasFrame from it, then
 * applies ChildNode from RootNode down to the object. The resulting node maps local points to
 * canvas space, and the frame carries those on to pixels or to the world, or brings screen points
 * back. Nothing is cached here, so each Resolve walks the parent chain again and sees the current
 * values. A node and a frame belong together only when both come from the same root canvas.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {

// Deep interface trees are a handful of levels; a bound keeps a parent cycle from hanging.
constexpr int kMaxDepth = 256;

// Only the z angle is kept because layout is planar; an exact identity rotation skips the Euler
// conversion.
float LocalZRotation(const Transform& t) {
    Quaternion q = t.LocalRotation();
    if (q == Quaternion::Identity()) return 0.0f;
    return t.LocalEulerAngles().z;
}

}  // namespace

bool CanvasFrame::ToScreen(Vector2 p, Vector2& out) const {
    float depth = 0.0f;
    return ToScreen(p, out, depth);
}

bool CanvasFrame::ToScreen(Vector2 p, Vector2& out, float& depth) const {
    // Set before any return, so the depth is defined even when the point cannot be seen.
    depth = kUIDepthOnTop;
    if (!worldSpace) {
        out = canvasToScreen.Apply(p);
        return true;
    }
    if (!camera) return false;
    Vector4 clip = canvasToClip * Vector4{p.x, p.y, 0.0f, 1.0f};
    // At or behind the camera's plane w is not positive, and dividing by it would blow up or
    // mirror the point onto the screen.
    if (clip.w <= 1e-5f) return false;
    // Maps -1..1 to 0..size: on a screen 540 wide, clip.x / clip.w = 0.5 gives (0.25 + 0.5) * 540
    // = 405.
    out = {(clip.x / clip.w * 0.5f + 0.5f) * screenSize.x, (clip.y / clip.w * 0.5f + 0.5f) * screenSize.y};
    if (depthTested) depth = clip.z / clip.w;
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(depth);
}

bool CanvasFrame::ScreenToCanvas(Vector2 s, Vector2& out) const {
    if (!worldSpace) {
        Affine2 inv;
        if (!canvasToScreen.Invert(inv)) return false;
        out = inv.Apply(s);
        return true;
    }
    if (!camera) return false;
    Ray ray = camera->ScreenPointToRay({s.x, s.y, 0.0f});
    // In canvas space the canvas is the plane z = 0, so the ray is moved there and meets it at t =
    // -o.z / d.z: an origin z of -10 with a direction z of 2 gives t = 5.
    Matrix4x4 inv = canvasToWorld.Inverse();
    Vector3 o = inv.MultiplyPoint3x4(ray.origin);
    Vector3 d = inv.MultiplyVector(ray.direction);
    // A ray parallel to the plane never meets it; below, a negative t means that the plane lies
    // behind the ray's start.
    if (std::fabs(d.z) < 1e-8f) return false;
    float t = -o.z / d.z;
    if (t < 0 || !std::isfinite(t)) return false;
    out = {o.x + d.x * t, o.y + d.y * t};
    return true;
}

Vector3 CanvasFrame::ToWorld(Vector2 p) const {
    if (!worldSpace) {
        Vector2 s = canvasToScreen.Apply(p);
        return {s.x, s.y, 0.0f};
    }
    return canvasToWorld.MultiplyPoint3x4({p.x, p.y, 0.0f});
}

CanvasFrame RectLayout::MakeFrame(Canvas* root) {
    CanvasFrame f;
    f.canvas = root;
    f.screenSize = Screen::Size();
    if (!root || !root->IsWorldSpace()) {
        f.scaleFactor = root ? root->ScaleFactorAsRoot() : 1.0f;
        f.pixelsPerUnit = f.scaleFactor;
        // The canvas's origin is its centre (pivot 0.5, 0.5 over the whole screen).
        f.canvasToScreen = Affine2::Translate(f.screenSize * 0.5f) * Affine2::Scale({f.scaleFactor, f.scaleFactor});
        return f;
    }
    // MakeWorldFrame returns a fresh frame, so the canvas and its depth flag have to be set after
    // this assignment.
    f = MakeWorldFrame(root->GetTransform()->LocalToWorldMatrix(), root->WorldCamera());
    f.canvas = root;
    f.depthTested = root->DepthTested();
    return f;
}

CanvasFrame RectLayout::MakeWorldFrame(const Matrix4x4& toWorld, Camera* camera) {
    CanvasFrame f;
    f.screenSize = Screen::Size();
    f.worldSpace = true;
    f.canvasToWorld = toWorld;
    f.camera = camera;
    if (f.camera) {
        f.canvasToClip = f.camera->ViewProjectionMatrix() * f.canvasToWorld;
        // Pixels per unit near the canvas's origin, for rasterising its texts crisply.
        Vector2 a, b, c;
        // ToScreen reads the camera and canvasToClip, so both must be set before this. If 100
        // units span 250 pixels along x and 180 along y, the larger gives 2.5 pixels per unit; if
        // a sample cannot be seen, the default of 1 stays.
        if (f.ToScreen({0, 0}, a) && f.ToScreen({100, 0}, b) && f.ToScreen({0, 100}, c)) {
            float ppu = std::max(Vector2::Distance(a, b), Vector2::Distance(a, c)) / 100.0f;
            f.pixelsPerUnit = std::isfinite(ppu) ? Mathf::Clamp(ppu, 0.05f, 16.0f) : 1.0f;
        }
    }
    return f;
}

RectNode RectLayout::RootNode(const CanvasFrame& f) {
    RectNode n;
    if (!f.worldSpace) {
        // Canvas units are pixels divided by the scale: 1080 x 1920 at scale 2 gives 540 x 960,
        // starting at (-270, -480).
        Vector2 size = f.screenSize / f.scaleFactor;
        n.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        return n;
    }
    const RectTransform* rt = f.canvas ? f.canvas->GetComponent<RectTransform>() : nullptr;
    Vector2 size = rt ? rt->SizeDelta() : Vector2{100.0f, 100.0f};
    Vector2 pivot = rt ? rt->Pivot() : Vector2{0.5f, 0.5f};
    n.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return n;
}

RectNode RectLayout::ChildNode(const RectNode& parent, const GameObject& child) {
    return ChildNode(parent, child, child.GetComponent<RectTransform>());
}

RectNode RectLayout::ChildNode(const RectNode& parent, const GameObject& child, const RectTransform* rt) {
    const Transform* t = child.GetTransform();
    Vector3 s3 = t->LocalScale();
    float angle = LocalZRotation(*t);
    RectNode n;
    if (!rt) {
        Vector3 lp = t->LocalPosition();
        n.toCanvas = parent.toCanvas * Affine2::TRS({lp.x, lp.y}, angle, {s3.x, s3.y});
        // Shifting the rectangle against the local position keeps it over the parent's area before
        // the object's own rotation and scale apply: a left edge of -50 with a local x of 10
        // becomes -60.
        n.rect = {parent.rect.x - lp.x, parent.rect.y - lp.y, parent.rect.width, parent.rect.height};
        return n;
    }
    Vector2 pmin{parent.rect.x, parent.rect.y};
    Vector2 psize{parent.rect.width, parent.rect.height};
    Vector2 amin = rt->AnchorMin(), amax = rt->AnchorMax(), pivot = rt->Pivot();
    // Example along x: a parent from -100 with width 200, anchors 0.25 and 0.75, size delta 20,
    // pivot 0.5 and anchored position 10. The corners are -50 and 50, the size is 120 and the
    // pivot lands at 10, so the element covers -50 to 70 in the parent.
    Vector2 cornerMin{pmin.x + amin.x * psize.x, pmin.y + amin.y * psize.y};
    Vector2 cornerMax{pmin.x + amax.x * psize.x, pmin.y + amax.y * psize.y};
    Vector2 span = cornerMax - cornerMin;
    Vector2 size = span + rt->SizeDelta();
    Vector2 pivotPos = cornerMin + Vector2{span.x * pivot.x, span.y * pivot.y} + rt->AnchoredPosition();
    n.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    n.toCanvas = parent.toCanvas * Affine2::TRS(pivotPos, angle, {s3.x, s3.y});
    return n;
}

Canvas* RectLayout::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    int depth = 0;
    for (const Transform* t = object.GetTransform(); t && depth < kMaxDepth; t = t->Parent(), ++depth)
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RectNode RectLayout::Resolve(const GameObject& object, CanvasFrame* frameOut) {
    Canvas* root = RootCanvasOf(object);
    CanvasFrame frame = MakeFrame(root);
    RectNode node = ResolveIn(frame, object);
    if (frameOut) *frameOut = frame;
    return node;
}

RectNode RectLayout::ResolveIn(const CanvasFrame& frame, const GameObject& object) {
    // The chain from the object up to (not including) the root canvas's object.
    const GameObject* chain[kMaxDepth];
    int count = 0;
    const GameObject* stop = frame.canvas ? frame.canvas->GetGameObject() : nullptr;
    for (const Transform* t = object.GetTransform(); t && count < kMaxDepth; t = t->Parent()) {
        const GameObject* g = t->GetGameObject();
        // RootNode already stands for the canvas's own object; adding it to the chain would apply
        // its transform twice. For the canvas object itself the chain is empty and the root node
        // is the answer.
        if (g == stop) break;
        chain[count++] = g;
    }
    RectNode node = RootNode(frame);
    // The chain was collected child first, and each node needs its parent's, so it is read
    // backwards.
    for (int i = count - 1; i >= 0; --i) node = ChildNode(node, *chain[i]);
    return node;
}

Rect RectLayout::ScreenBox(const CanvasFrame& f, const RectNode& n) {
    const Rect& r = n.rect;
    // Under rotation any corner can be the extreme one, so all four are mapped.
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2& l : local) {
        Vector2 s;
        if (!f.ToScreen(n.toCanvas.Apply(l), s)) return {};
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
