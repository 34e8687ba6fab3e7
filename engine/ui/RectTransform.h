#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;

// The rectangle of an interface element, kept beside the object's Transform. Anchors and pivot
// are fractions of the parent rectangle; the anchored position is the pivot's offset from the
// anchor reference point and the size delta is the size beyond the anchors' span. The depth of
// the three-dimensional anchored position is the transform's local z, so the two never disagree.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    Vector3 AnchoredPosition3D() const {
        const Transform* t = GetTransform();
        return {anchoredPosition_.x, anchoredPosition_.y, t ? t->LocalPosition().z : 0.0f};
    }
    void SetAnchoredPosition3D(Vector3 v) {
        anchoredPosition_ = {v.x, v.y};
        if (Transform* t = GetTransform()) {
            Vector3 local = t->LocalPosition();
            local.z = v.z;
            t->SetLocalPosition(local);
        }
    }

    // Both anchors at once, as layouts set them.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }

    // --- Computed through the parents (RectLayout.h has the rules) ----------------------
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // The own rectangle in canvas units with the pivot at the origin.
    Rect GetRect() const;
    Vector2 Size() const {
        Rect r = GetRect();
        return {r.width, r.height};
    }
    // Bottom-left, top-left, top-right, bottom-right: screen pixels (z 0) on a screen-space
    // canvas, world coordinates on a world-space one.
    void GetWorldCorners(Vector3 out[4]) const;
    // The same corners on the screen; false when they cannot be seen (world-space canvas
    // without a camera, or behind it).
    bool GetScreenCorners(Vector2 out[4]) const;
    // Bounding box of the screen corners (empty when they cannot be seen).
    Rect ScreenRect() const;
    // The pivot on the screen.
    Vector2 ScreenPosition() const;
    // The nearest canvas at or above this element.
    Canvas* GetCanvas() const;
    // Keeps the anchors and sets the size along one axis (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("pivot", pivot_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
    }

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
