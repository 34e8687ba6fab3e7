#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class UIMeshBuilder;

// Base of the interface elements that draw something: a colour and whether pointer events
// stop at it. The canvas system asks each one for its triangles in hierarchy order.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Multiplies the colour when drawn without changing it: selectables tint their target
    // through it and toggles fade their check mark, so colour tweens and states never fight.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color DrawColor() const { return color_ * tint_; }
    // The nearest canvas at or above the element.
    Canvas* GetCanvas() const;

    // Appends the element's triangles; the builder knows its rectangle and the screen.
    virtual void PopulateMesh(UIMeshBuilder& builder) const { (void)builder; }
    // Size wishes from the content, for layouts; negative: none.
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }

    template <class V>
    void Fields(V& v) {
        v("color", color_);
        v("raycastTarget", raycastTarget_);
    }

protected:
    explicit Graphic(Color color = Color::White()) : color_(color) {}

    Color color_;
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

}  // namespace engine
