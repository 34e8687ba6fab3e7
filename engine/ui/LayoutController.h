#pragma once

namespace engine {

// A component that sizes or places rectangles (its own or its children's). The canvas system
// runs them parents first before anything is hit-tested or drawn, content-size fitters before
// layout groups on the same object.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
    // Lower runs first on the same object.
    virtual int LayoutOrder() const { return 1; }
};

}  // namespace engine
