#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/LayoutController.h"

namespace engine {

// Sizes its own rectangle to its content's minimum or preferred size (a text's real metrics,
// a layout group's children), keeping the anchors. Runs before a layout group on the object.
class ContentSizeFitter final : public Component, public ILayoutController {
public:
    void OnEnable() override { LayoutControllers::Add(this); }
    void OnDisable() override { LayoutControllers::Remove(this); }
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m) { horizontalFit_ = m; }
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m) { verticalFit_ = m; }

    void ApplyLayout() override;
    int LayoutOrder() const override { return 0; }

    template <class V>
    void Fields(V& v) {
        v("horizontalFit", horizontalFit_);
        v("verticalFit", verticalFit_);
    }

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode,
                  {engine::ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                  {engine::ContentSizeFitter::FitMode::MinSize, "MinSize"},
                  {engine::ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"})
