#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Base of the interface elements that draw something: a tint and whether pointer events stop
// at it.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    template <class V>
    void Fields(V& v) {
        v("color", color_);
        v("raycastTarget", raycastTarget_);
    }

protected:
    explicit Graphic(Color color = Color::White()) : color_(color) {}

    Color color_;
    bool raycastTarget_ = true;
};

}  // namespace engine
