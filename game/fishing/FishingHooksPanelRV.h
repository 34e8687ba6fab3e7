#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/PanelSlide.h"

namespace Brightwell::HarborFalcon::Fishing {

// A panel offering more hooks for a video. The trip's own offer goes through the reward
// window; this one is for scenes that bind its operations to buttons. It grants nothing
// itself: the video's answer only takes the reward window down.
class FishingHooksPanelRV final : public engine::Component {
public:
    static inline const engine::Vector2 DEFAULT_POSITION{0.0f, 95.0f};
    static inline const engine::Vector2 HIDE_POSITION{0.0f, -2000.0f};
    static constexpr const char* ANALYTICS_NAME = "rewarded_fishing_hooks";
    static constexpr const char* SUGGESTED_PLACEMENT_TYPE = "Default";
    static constexpr float FADE_ALPHA = 0.25f;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> panelRectTransform;

    template <class V>
    void Fields(V& v) {
        v("canvas", canvas);
        v("fadeImage", fadeImage);
        v("panelRectTransform", panelRectTransform);
    }

    void OnDestroy() override { slide.Kill(); }

    void SuggestRV();
    void Show();
    void Hide();
    void GetAdditionalHooksRV();
    void DisableCanvas();

private:
    PanelSlide slide;
};

}  // namespace Brightwell::HarborFalcon::Fishing
