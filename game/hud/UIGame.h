#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Delegate.h"
#include "framework/save/StringHash.h"
#include "framework/ui/UIPage.h"
#include "game/economy/IMoneyRewardAnimation.h"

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
    static constexpr std::int32_t CURRENCY_CLOUD_MONEY_HASH = GetLegacyHash("Money");
    static constexpr std::int32_t GEMS_CLOUD_MONEY_HASH = GetLegacyHash("Gems");
    static constexpr int DEFAULT_REWARD_ICONS = 25;

    // Authored.
    engine::Ref<engine::CanvasGroup> topCanvasGroup;
    engine::Ref<engine::Image> expProgressFillImage;
    engine::Ref<engine::Text> expLevelText;
    engine::Ref<engine::Text> expProgressText;
    engine::Ref<engine::RectTransform> flyingTextParent;  // holds the bills and texts flying to the counter
    engine::Ref<engine::RectTransform> flyingTarget;      // where they aim, by the money counter

    // The page of the running game scene; null when there is none.
    static UIGame* Instance();
    static engine::RectTransform* FlyingTextParent();
    static engine::RectTransform* FlyingTarget();

    // Money icons burst from the page into the money counter; `onComplete` when the first lands
    // (at once without a money counter, so a reward is never lost). -1 icons means 25; others
    // are kept to 1..25.
    static void PlayMoneyRewardAnimation(std::function<void()> onComplete, int objectsAmount);
    // The same with gems into the gem counter; the count as given.
    static void PlayGemRewardAnimation(int elementsAmount, std::function<void()> onComplete);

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
        v("flyingTextParent", flyingTextParent);
        v("flyingTarget", flyingTarget);
    }

private:
    void Unsubscribe();

    bool subscribed_ = false;
    Delegate<void()>::Handle experienceGainedHandle_ = 0;
    Delegate<void()>::Handle levelIncreasedHandle_ = 0;
};

}  // namespace Brightwell::HarborFalcon
