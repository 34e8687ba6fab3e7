#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledSet.h"

namespace engine {

// Put beside a Canvas to let its graphics take pointer events. The graphics of a canvas
// without an enabled raycaster are drawn but never hit, which is how a page switches its
// input off.
class GraphicRaycaster final : public Component {
public:
    // The enabled raycasters of every world, so a hit test walks only the canvases that can be hit.
    static const std::vector<GraphicRaycaster*>& AllEnabled() { return EnabledSet<GraphicRaycaster>::Items(); }
    void OnEnable() override { EnabledSet<GraphicRaycaster>::Add(this); }
    void OnDisable() override { EnabledSet<GraphicRaycaster>::Remove(this); }

    bool IgnoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool on) { ignoreReversedGraphics_ = on; }

    template <class V>
    void Fields(V& v) {
        v("ignoreReversedGraphics", ignoreReversedGraphics_);
    }

private:
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
