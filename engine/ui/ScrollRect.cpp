/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position, from
 * drags, page snaps and a per-frame step. Drags place the content relative to where they began;
 * LateUpdate then eases a page snap or, without paging, tracks velocity during the drag and spends
 * it afterwards on inertia and the elastic return. Moves go through SetContentPosition, which
 * raises onValueChanged. Edges and pages are measured by ViewAndContent, with both boxes in the
 * viewport's local space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// How far past its edge an elastic drag shows for a pull of `over` units.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over < 0 ? -1.0f : 1.0f;
    // Grows with the pull but stays below viewSize: a pull of 100 in a view of 550 gives 1 - 1 /
    // 1.1 = 0.0909, times 550 = 50.
    return (1.0f - (1.0f / ((std::fabs(over) * 0.55f / viewSize) + 1.0f))) * viewSize * s;
}

// The critically damped spring the elastic return uses.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A rational approximation of exp(-x), the spring's decay over this step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that reaches past the target lands on it and drops the velocity, so the spring cannot
    // swing back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::ViewAndContent(Box& view, Box& content) const {
    RectTransform* vp = Viewport();
    RectTransform* c = Content();
    if (!vp || !c || !vp->GetGameObject() || !c->GetGameObject()) return false;
    RectNode vn = RectLayout::Resolve(*vp->GetGameObject());
    RectNode cn = RectLayout::Resolve(*c->GetGameObject());
    Affine2 inv;
    if (!vn.toCanvas.Invert(inv)) return false;
    // Takes content space to canvas space and on into the viewport's local space, which needs both
    // objects under the same root canvas.
    Affine2 m = inv * cn.toCanvas;
    view = {{vn.rect.x, vn.rect.y}, {vn.rect.x + vn.rect.width, vn.rect.y + vn.rect.height}};
    const Rect& r = cn.rect;
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    // The content may be rotated against the viewport, so its box is taken around all four mapped
    // corners.
    content.min = content.max = m.Apply(corners[0]);
    for (int i = 1; i < 4; ++i) {
        Vector2 p = m.Apply(corners[i]);
        content.min = {std::min(content.min.x, p.x), std::min(content.min.y, p.y)};
        content.max = {std::max(content.max.x, p.x), std::max(content.max.y, p.y)};
    }
    return true;
}

// Returns the correction that brings the content back to its edges once it has moved by delta.
// With a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap on the left and gives
// -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    Box view, content;
    if (movementType_ == MovementType::Unrestricted || !ViewAndContent(view, content)) return offset;
    // Content smaller than the view scrolls as if it were as big: left- and top-aligned.
    if (content.Size().x < view.Size().x) content.max.x = content.min.x + view.Size().x;
    if (content.Size().y < view.Size().y) content.min.y = content.max.y - view.Size().y;
    for (int axis = 0; axis < 2; ++axis) {
        // Paging scrolls along x alone, whatever the two axis flags say.
        bool on = axis == 0 ? (horizontal_ || paged_) : (vertical_ && !paged_);
        if (!on) continue;
        float lo = Get(content.min, axis) + Get(delta, axis), hi = Get(content.max, axis) + Get(delta, axis);
        float minOffset = Get(view.min, axis) - lo, maxOffset = Get(view.max, axis) - hi;
        // The tolerance keeps rounding noise from counting as a pull past the edge.
        if (minOffset < -0.001f) Set(offset, axis, minOffset);
        else if (maxOffset > 0.001f) Set(offset, axis, maxOffset);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = Content();
    // An unchanged position raises no event, which matters because LateUpdate may call this frame
    // after frame.
    if (!c || c->AnchoredPosition() == p) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(NormalizedPosition());
}

// Measured in the viewport's space, which stays put while the content moves; in the content's own
// space each move would alter the next reading.
bool ScrollRect::PointerLocal(Vector2 screen, Vector2& local) const {
    RectTransform* vp = Viewport();
    return vp && RectTransformUtility::ScreenPointToLocalPointInRectangle(*vp, screen, local);
}

Vector2 ScrollRect::NormalizedPosition() const {
    Box view, content;
    if (!ViewAndContent(view, content)) return {};
    Vector2 n;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Get(content.Size(), axis) - Get(view.Size(), axis);
        // 0 aligns the left or bottom edges, 1 the right or top ones. With the view from 0 to 100
        // and content from -50 with size 300, 200 units are hidden and the value is 50 / 200 =
        // 0.25.
        float v = hidden > 0 ? (Get(view.min, axis) - Get(content.min, axis)) / hidden
                             : (Get(view.min, axis) > Get(content.min, axis) ? 1.0f : 0.0f);
        Set(n, axis, v);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Box view, content;
    RectTransform* c = Content();
    if (!c || !ViewAndContent(view, content)) return;
    Vector2 p = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Get(content.Size(), axis) - Get(view.Size(), axis);
        float wantMin = Get(view.min, axis) - Get(n, axis) * hidden;
        // Reverses NormalizedPosition: 0.25 with 200 hidden units wants the content's minimum 50
        // below the view's, and the anchored position moves by the difference.
        Set(p, axis, Get(p, axis) + wantMin - Get(content.min, axis));
    }
    // Left-over velocity would carry the content away from the position just set.
    velocity_ = {};
    SetContentPosition(p);
}

float ScrollRect::PageWidth() const {
    Box view, content;
    return ViewAndContent(view, content) ? view.Size().x : 0.0f;
}

int ScrollRect::PageCount() const {
    Box view, content;
    if (!ViewAndContent(view, content) || view.Size().x <= 0) return 1;
    // Rounding absorbs small size errors, so 1078 / 540 counts as 2 pages; the minimum of 1 keeps
    // the clamp range in ScrollToPage valid.
    return std::max(1, static_cast<int>(std::lround(content.Size().x / view.Size().x)));
}

float ScrollRect::PageTargetX(int page) const {
    Box view, content;
    RectTransform* c = Content();
    if (!c || !ViewAndContent(view, content)) return 0;
    // Aligns the left edges, then moves left by whole pages. With view and content minimums of
    // -270 and -810 and a width of 540, page 2 shifts the position by 540 - 1080 = -540.
    return c->AnchoredPosition().x + (view.min.x - content.min.x) - static_cast<float>(page) * view.Size().x;
}

void ScrollRect::ScrollToPage(int page, bool immediate) {
    RectTransform* c = Content();
    if (!c) return;
    page = std::clamp(page, 0, PageCount() - 1);
    float target = PageTargetX(page);
    // Listeners run before the move starts and still find the content at its old position.
    // Choosing the current page again raises no event but still snaps back to it.
    if (page != currentPage_) {
        currentPage_ = page;
        onPageChanged.Invoke(page);
    }
    velocity_ = {};
    if (immediate || snapDuration_ <= 0) {
        snapping_ = false;
        SetContentPosition({target, c->AnchoredPosition().y});
        return;
    }
    snapping_ = true;
    snapFrom_ = c->AnchoredPosition().x;
    snapTo_ = target;
    snapTime_ = 0;
}

// A press stops a glide at once, before it is known to be a drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = Content();
    // Starts from the press position, so the distance covered before the drag was recognised
    // counts too.
    if (!c || !PointerLocal(data.pressPosition, pointerStart_)) return;
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
    snapping_ = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = Content();
    Vector2 local;
    if (!dragging_ || !c || !PointerLocal(data.position, local)) return;
    Vector2 current = c->AnchoredPosition();
    // Derived from the start of the drag rather than added up per event, so the content returns
    // when the pointer does.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    if (!horizontal_ && !paged_) pos.x = current.x;
    if (!vertical_ || paged_) pos.y = current.y;
    Vector2 offset = CalculateOffset(pos - current);
    pos += offset;
    if (movementType_ == MovementType::Elastic) {
        Box view, content;
        if (ViewAndContent(view, content)) {
            // The offset has put the content on its edge; this lets part of the pull show again.
            // An offset of -100 in a view of 550 moves it 50 past the edge.
            if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.Size().x);
            if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.Size().y);
        }
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (!dragging_) return;
    dragging_ = false;
    if (!paged_) return;
    Vector2 local;
    float width = PageWidth();
    int page = currentPage_;
    if (width > 0 && PointerLocal(data.position, local)) {
        // A drag from 300 to 165 in a view 540 wide gives 0.25. Short of the threshold the page
        // stays the same and ScrollToPage eases back to it.
        float d = (pointerStart_.x - local.x) / width;  // positive: the finger moved left, towards the next page
        if (d >= swipeThreshold_) ++page;
        else if (d <= -swipeThreshold_) --page;
    }
    ScrollToPage(page);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = Content();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 pos = c->AnchoredPosition();
    if (paged_) {
        if (snapping_ && !dragging_) {
            snapTime_ += dt;
            float t = snapDuration_ > 0 ? Mathf::Clamp01(snapTime_ / snapDuration_) : 1.0f;
            // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the way is done. The
            // last step uses snapTo_ itself, so no rounding remains.
            float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
            pos.x = t >= 1.0f ? snapTo_ : Mathf::LerpUnclamped(snapFrom_, snapTo_, eased);
            if (t >= 1.0f) snapping_ = false;
            SetContentPosition(pos);
        }
        return;
    }
    if (dragging_) {
        if (inertia_ && dt > 0) {
            Vector2 v = havePrevious_ ? (pos - previousPosition_) / dt : Vector2{};
            // Blends towards the latest speed, by about a sixth at 60 frames a second, so one
            // jerky frame does not decide the glide after release.
            velocity_ = Vector2::LerpUnclamped(velocity_, v, Mathf::Clamp01(dt * 10.0f));
        }
    } else if (dt > 0) {
        Vector2 offset = CalculateOffset({});
        if (offset != Vector2{} || velocity_ != Vector2{}) {
            for (int axis = 0; axis < 2; ++axis) {
                if (!(axis == 0 ? horizontal_ : vertical_)) {
                    Set(velocity_, axis, 0);
                    continue;
                }
                float v = Get(velocity_, axis), p = Get(pos, axis);
                if (movementType_ == MovementType::Elastic && Get(offset, axis) != 0) {
                    // The target p + offset is the edge itself, recomputed each frame.
                    p = SmoothDamp(p, p + Get(offset, axis), v, elasticity_, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia_) {
                    // Raising the rate to dt makes the decay independent of the frame rate: a rate
                    // of 0.25 halves the speed in half a second.
                    v *= std::pow(decelerationRate_, dt);
                    // Decay alone never reaches zero, so speeds below one unit per second are cut
                    // off to let the content rest.
                    if (std::fabs(v) < 1) v = 0;
                    p += v * dt;
                } else {
                    v = 0;
                }
                Set(velocity_, axis, v);
                Set(pos, axis, p);
            }
            // The step is not applied yet, so it is passed as the delta to be checked against the
            // edges.
            if (movementType_ == MovementType::Clamped) pos += CalculateOffset(pos - c->AnchoredPosition());
            SetContentPosition(pos);
        }
    }
    // Read back after the move, as the base for the next frame's drag velocity.
    previousPosition_ = c->AnchoredPosition();
    havePrevious_ = true;
}

}  // namespace engine
