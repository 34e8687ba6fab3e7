#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Camera.h"

namespace engine {

// The root of an interface tree. Screen-space canvases cover the screen (their rectangle is
// the screen divided by the scale factor); world-space canvases are rectangles in the world,
// placed by the object's transform and seen through a camera. Canvases draw in ascending
// sorting order (ties: the one created first draws first), each one's elements in hierarchy
// order, later siblings on top. A canvas inside another draws as part of it unless it
// overrides the sorting. A disabled canvas draws nothing and takes no pointer events.
class Canvas final : public Component {
public:
    enum class RenderMode : int32_t {
        ScreenSpaceOverlay = 0,
        ScreenSpaceCamera = 1,  // laid out and drawn as an overlay
        WorldSpace = 2,
    };

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    bool IsWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    // The camera a world-space canvas is seen through; the main camera when unset.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    // World space: hidden by what stands in front of it in the 3D scene, as a sign on the ground
    // is. Off (a badge over a person): drawn over the scene. Either way it stays under every
    // screen canvas and out of the screen's occluders (WorldUIOccluder).
    bool DepthTested() const { return depthTested_; }
    void SetDepthTested(bool on) { depthTested_ = on; }

    // No canvas above this one in the hierarchy.
    bool IsRootCanvas() const { return RootCanvas() == this; }
    // The topmost canvas of this one's hierarchy (this one when it is the root).
    Canvas* RootCanvas() const;
    // Sorts on its own: a root canvas, or a nested one overriding the sorting.
    bool IsSortRoot() const { return IsRootCanvas() || overrideSorting_; }
    // Canvas units to screen pixels: the root canvas's scaler decides (1 without one, and for
    // world-space canvases, whose units are the transform's).
    float ScaleFactor() const;
    // The same for a canvas known to be its hierarchy's root, without the climb to find it.
    float ScaleFactorAsRoot() const;

    // The enabled canvases of every world, in the order they were enabled.
    static const std::vector<Canvas*>& EnabledCanvases();

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        v("renderMode", renderMode_);
        v("sortingOrder", sortingOrder_);
        v("overrideSorting", overrideSorting_);
        v("worldCamera", worldCamera_);
        v("planeDistance", planeDistance_);
        v("depthTested", depthTested_);
    }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool depthTested_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Canvas::RenderMode, {engine::Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {engine::Canvas::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                  {engine::Canvas::RenderMode::WorldSpace, "WorldSpace"})
