#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Brightwell {

// Base of every full-screen page. A page lives on its own canvas; the page controller registers
// it by its concrete type, calls Init once, and afterwards Show and Hide. A concrete page's Hide
// plays its closing animation and calls DisableCanvas when that ends.
//
// Concrete pages list their fields after the base's: `UIPage::Fields(v); v("mine", mine_);`.
class UIPage : public engine::Component {
public:
    bool IsPageDisplayed() const { return isPageDisplayed_; }
    void SetPageDisplayed(bool displayed) { isPageDisplayed_ = displayed; }

    engine::Canvas* Canvas() const { return canvas_.Get(); }
    engine::GraphicRaycaster* GraphicRaycaster() const { return graphicRaycaster_.Get(); }
    void SetGraphicRaycaster(engine::GraphicRaycaster* raycaster) { graphicRaycaster_ = raycaster; }

    // Finds the canvas on the page's own object (called by the controller at registration).
    void CacheComponents();

    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Marks the page closed, then hides it (level switching).
    virtual void Unload();

    // Marks the page displayed, enables its canvas and activates its object.
    void EnableCanvas();
    // Marks it closed, disables the canvas, deactivates the object and gives input back to the
    // game page.
    void DisableCanvas();

    template <class V>
    void Fields(V& v) {
        v("graphicRaycaster", graphicRaycaster_);
    }

protected:
    bool isPageDisplayed_ = false;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster_;
};

}  // namespace Brightwell
