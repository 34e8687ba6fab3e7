#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/path/GeneratedPath.h"

namespace Brightwell {

// Holds a path being edited in the scene, with how the editor draws it.
class PathController final : public engine::Component {
public:
    GeneratedPath path;

    engine::Color anchorCol{1, 0, 0, 1};
    engine::Color controlCol = engine::Color::White();
    engine::Color segmentCol{0, 1, 0, 1};
    engine::Color selectedSegmentCol{1, 0.92156863f, 0.015686275f, 1};
    float anchorDiameter = 0.1f;
    float controlDiameter = 0.075f;
    bool displayControlPoints = true;

    // A fresh one-segment path around the origin.
    void CreatePath() { path.Initialize({0, 0, 0}); }
    // The editor's reset of the component.
    void Reset() { CreatePath(); }

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("anchorCol", anchorCol);
        v("controlCol", controlCol);
        v("segmentCol", segmentCol);
        v("selectedSegmentCol", selectedSegmentCol);
        v("anchorDiameter", anchorDiameter);
        v("controlDiameter", controlDiameter);
        v("displayControlPoints", displayControlPoints);
    }
};

}  // namespace Brightwell
