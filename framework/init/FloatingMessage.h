#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {

// A short message that pops up over everything and fades by itself, on the canvas made by the
// floating-message module.
class FloatingMessage final : public engine::Component {
public:
    engine::Ref<engine::GameObject> window;        // shown, scaled and hidden
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the window's opacity
    engine::Ref<engine::RectTransform> panel;      // sized to the text
    engine::Ref<engine::Text> messageText;
    engine::Vector2 panelPadding{60, 40};

    // Replaces any message on screen. Before the module has run it only logs.
    static void ShowMessage(const std::string& message, float duration);
    static FloatingMessage* Instance();
    static void SetInstance(FloatingMessage* message);
    static void ResetState();

    // A tap on the panel fades the message out early.
    void OnPanelClick();

    void Show(const std::string& message, float duration);
    bool IsAnimating() const;

    template <class V>
    void Fields(V& v) {
        v("window", window);
        v("canvasGroup", canvasGroup);
        v("panel", panel);
        v("messageText", messageText);
        v("panelPadding", panelPadding);
    }

private:
    void KillAnimation();
    void Layout();
    void SetScale(float s);
    void SetAlpha(float a);
    void FadeOut(float seconds);
    void Hide();

    std::vector<std::shared_ptr<TweenCase>> animation_;
};

}  // namespace Brightwell
