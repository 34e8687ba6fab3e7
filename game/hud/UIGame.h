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
#include "game/hud/ExperienceUIController.h"

namespace Brightwell::HarborFalcon {

// The main game screen: the page shown by default and made current again whenever another page
// closes. Its input raycaster is the one windows switch off while they are open.
//
// For now it carries the top panel (the currency counters, placed there by the counter panel)
// and the experience bar with its new-level panel (ExperienceUIController).
class UIGame : public UIPage {
public:
    static constexpr std::int32_t CURRENCY_CLOUD_MONEY_HASH = GetLegacyHash("Money");
    static constexpr std::int32_t GEMS_CLOUD_MONEY_HASH = GetLegacyHash("Gems");
    static constexpr int DEFAULT_REWARD_ICONS = 25;

    // Authored.
    engine::Ref<engine::CanvasGroup> topCanvasGroup;
    engine::Ref<ExperienceUIController> experienceUIController;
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

    // Binds the experience bar to the experience controller and follows the loaded world.
    void Init() override;
    void Show() override;
    void Hide() override;

    // A new world was loaded: its level cap may differ, so the experience bar is drawn again at once.
    void OnLevelLoaded();

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("topCanvasGroup", topCanvasGroup);
        v("experienceUIController", experienceUIController);
        v("flyingTextParent", flyingTextParent);
        v("flyingTarget", flyingTarget);
    }
};

}  // namespace Brightwell::HarborFalcon
