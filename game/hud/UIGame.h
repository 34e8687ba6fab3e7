#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Delegate.h"
#include "framework/ui/UIPage.h"

namespace Brightwell::HarborFalcon {

// The main game screen: the page shown by default and made current again whenever another page
// closes. Its input raycaster is the one windows switch off while they are open.
//
// For now it carries the top panel (the currency counters, placed there by the counter panel)
// and the experience display: the level number, the points into the level over the level's span,
// and a fill of that progress. The experience display is drawn at once on every change.
class UIGame : public UIPage {
public:
    // Shown instead of the points once the world's level cap is reached.
    static constexpr const char* MAX_LEVEL_TEXT = "满级";

    // Authored.
    engine::Ref<engine::CanvasGroup> topCanvasGroup;
    engine::Ref<engine::Image> expProgressFillImage;
    engine::Ref<engine::Text> expLevelText;
    engine::Ref<engine::Text> expProgressText;

    // The page of the running game scene; null when there is none.
    static UIGame* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Follows the experience and the loaded world, and draws the experience at once.
    void Init() override;
    void Show() override;
    void Hide() override;

    // A new world was loaded: its level cap may differ, so the experience is drawn again.
    void OnLevelLoaded();
    // Level text, progress text and fill from the experience controller's state; nothing
    // changes while there is no experience controller.
    void UpdateExperienceUI();

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("topCanvasGroup", topCanvasGroup);
        v("expProgressFillImage", expProgressFillImage);
        v("expLevelText", expLevelText);
        v("expProgressText", expProgressText);
    }

private:
    void Unsubscribe();

    bool subscribed_ = false;
    Delegate<void()>::Handle experienceGainedHandle_ = 0;
    Delegate<void()>::Handle levelIncreasedHandle_ = 0;
};

}  // namespace Brightwell::HarborFalcon
