#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Brightwell::HarborFalcon {

// A screen panel on its own canvas that pops open (scale 0 to 1.1 and back to 1) and pops shut
// (1.1, then 0) before its canvas goes off.
class PanelUI : public engine::Component {
public:
    static constexpr float kPopUp = 0.3f;
    static constexpr float kPopBack = 0.1f;

    // Authored.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> panel;

    template <class V>
    void Fields(V& v) {
        v("canvas", canvas);
        v("panel", panel);
    }

    virtual void Open();
    virtual void Close();
    bool IsOpen() const { return isOpen; }

private:
    bool isOpen = false;
};

}  // namespace Brightwell::HarborFalcon
