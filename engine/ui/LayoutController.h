#pragma once

#include <vector>

namespace engine {

class Component;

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

// The enabled layout controllers of every world: each adds itself while it is enabled, so the
// layout pass walks only the branches that hold one.
class LayoutControllers {
public:
    static const std::vector<Component*>& Enabled();
    static void Add(Component* controller);
    static void Remove(Component* controller);
};

}  // namespace engine
