#pragma once

#include "engine/core/Component.h"

namespace engine {

// Put beside a Canvas to let its graphics take pointer events. The graphics of a canvas
// without an enabled raycaster are drawn but never hit, which is how a page switches its
// input off.
class GraphicRaycaster final : public Component {
public:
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
