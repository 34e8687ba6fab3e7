#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A scroll view: dragging moves the content rectangle inside the viewport (the object's own
// rectangle unless one is set; give it a RectMask2D to clip). Elastic content springs back
// when dragged past its edges, clamped content stops there, and with inertia a released drag
// glides on. Paged scroll views move horizontally by whole viewport widths: a release after
// dragging at least swipeThreshold of a page goes to the neighbouring page, anything less
// returns, and the content glides onto the page in snapDuration seconds of real time.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    UIEvent<Vector2> onValueChanged;  // the normalized position, when the content moved
    UIEvent<int> onPageChanged;       // paged views: the new current page

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    bool Paged() const { return paged_; }
    void SetPaged(bool on) { paged_ = on; }
    float SwipeThreshold() const { return swipeThreshold_; }
    void SetSwipeThreshold(float f) { swipeThreshold_ = f; }
    float SnapDuration() const { return snapDuration_; }
    void SetSnapDuration(float s) { snapDuration_ = s; }

    // 0 at the left/bottom end of the content, 1 at the right/top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // Paged views: whole viewport widths of content (at least 1), and the page shown.
    int PageCount() const;
    int CurrentPage() const { return currentPage_; }
    void ScrollToPage(int page, bool immediate = false);
    bool IsSnapping() const { return snapping_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;

    template <class V>
    void Fields(V& v) {
        v("content", content_);
        v("viewport", viewport_);
        v("horizontal", horizontal_);
        v("vertical", vertical_);
        v("movementType", movementType_);
        v("elasticity", elasticity_);
        v("inertia", inertia_);
        v("decelerationRate", decelerationRate_);
        v("paged", paged_);
        v("swipeThreshold", swipeThreshold_);
        v("snapDuration", snapDuration_);
    }

private:
    struct Box {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    bool ViewAndContent(Box& view, Box& content) const;
    // How far the content must move (in viewport units) to sit inside its bounds after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    float PageWidth() const;
    float PageTargetX(int page) const;
    void SetContentPosition(Vector2 p);
    bool PointerLocal(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    bool paged_ = false;
    float swipeThreshold_ = 0.2f;
    float snapDuration_ = 0.2f;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    bool havePrevious_ = false;
    int currentPage_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapTime_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, {engine::ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                  {engine::ScrollRect::MovementType::Elastic, "Elastic"},
                  {engine::ScrollRect::MovementType::Clamped, "Clamped"})
