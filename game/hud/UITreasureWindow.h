#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Event.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"

namespace Brightwell {
class StoreProduct;
}

// The chest's opening animation in the window ends with the event "OnChestOpenedEvent"; this
// relay passes it on. Its other events mark the animation's beats and do nothing.
class TreasureUICallbacksReceiver final : public engine::Component {
public:
    static inline Brightwell::Event<> OnChestOpened;
    void Awake() override;
};

// The same relay for a chest model in the world.
class TreasureWorldCallbacksReceiver final : public engine::Component {
public:
    static inline Brightwell::Event<> OnChestOpened;
    void Awake() override;
};

// The chest's window: the offer with its video button, then the chest opening on its own
// picture, then the reward (money or a skin) that is paid when the window closes. Closing before
// the video removes the chest with nothing given.
class UITreasureWindow final : public Brightwell::UIPage {
public:
    static constexpr float FADE_ALPHA = 0.75f;
    static constexpr int MONEY_ICONS = 25;
    static constexpr const char* REWARD_NAME = "rewarded_chest";
    static constexpr const char* OPEN_TRIGGER = "Open UI";

    // Authored.
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::GameObject> openTreasurePanel;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::Image> chestRawImage;
    engine::Ref<engine::Animator> chestAnimator;  // plays the opening on the chest's picture
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Image> rewardShineImage;
    engine::Ref<engine::Button> videoButton;
    engine::Ref<engine::Button> closeButtonBig;
    engine::Ref<engine::Button> closeButtonCross;
    std::string moneyRewardSprite;
    engine::Ref<engine::CanvasGroup> treasureMoneyRewardPanel;
    engine::Ref<engine::CanvasGroup> treasureSkinRewardPanel;
    engine::Ref<engine::Text> moneyRewardText;
    engine::Ref<engine::Text> skinDescriptionText;

    void Awake() override;
    void OnDestroy() override;
    void Init() override {}
    void Show() override;
    void Hide() override;

    void OpenTreasureChest();
    void CloseButton();
    void OpenTreasureMoneyRewardPanel(std::int32_t moneyAmount);
    void OpenTreasureSkinRewardPanel(Brightwell::StoreProduct* skin);
    void PlayChestOpenAnimation();
    void OnChestOpened();

    engine::CanvasGroup* CurrentRewardPanel() const { return currentRewardPanel.Get(); }
    bool IsVideoRequested() const { return videoRequested; }

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("fadeImage", fadeImage);
        v("panelRectTransform", panelRectTransform);
        v("openTreasurePanel", openTreasurePanel);
        v("rewardPanel", rewardPanel);
        v("chestRawImage", chestRawImage);
        v("chestAnimator", chestAnimator);
        v("rewardImage", rewardImage);
        v("rewardShineImage", rewardShineImage);
        v("videoButton", videoButton);
        v("closeButtonBig", closeButtonBig);
        v("closeButtonCross", closeButtonCross);
        v("moneyRewardSprite", moneyRewardSprite);
        v("treasureMoneyRewardPanel", treasureMoneyRewardPanel);
        v("treasureSkinRewardPanel", treasureSkinRewardPanel);
        v("moneyRewardText", moneyRewardText);
        v("skinDescriptionText", skinDescriptionText);
    }

private:
    void SetCloseButtons(bool shown);
    void KillTweens();
    void Keep(std::shared_ptr<Brightwell::TweenCase> tween) { tweens.push_back(std::move(tween)); }

    engine::Ref<engine::CanvasGroup> currentRewardPanel;
    bool videoRequested = false;
    bool rewardShown = false;
    Brightwell::Connection openedConnection;
    std::vector<int> clickIds;
    std::vector<std::shared_ptr<Brightwell::TweenCase>> tweens;
};
