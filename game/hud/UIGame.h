#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Delegate.h"
#include "framework/core/Event.h"
#include "framework/save/StringHash.h"
#include "framework/tween/TweenCase.h"
#include "framework/ui/UIPage.h"
#include "game/economy/IMoneyRewardAnimation.h"
#include "game/economy/StorageBehavior.h"
#include "game/hud/ExperienceUIController.h"
#include "game/hud/HoverboardSpawner.h"
#include "game/hud/RewardedData.h"

class VideoPreviewCase;

namespace Brightwell::HarborFalcon {

// The main game screen: the page shown by default and made current again whenever another page
// closes. Its input raycaster is the one windows switch off while they are open.
//
// It carries the top panel (the currency counters, placed there by the counter panel) and the
// experience bar with its new-level panel (ExperienceUIController). Around them: the shop, skin store, map
// and settings buttons, the drop button that empties the carried stack, the fishing button, the
// seagull that flies across every 80 s with a reward, the collect-all-money button past level 3,
// and the fade over the first frames.
class UIGame : public UIPage {
public:
    static constexpr std::int32_t CURRENCY_CLOUD_MONEY_HASH = GetLegacyHash("Money");
    static constexpr std::int32_t GEMS_CLOUD_MONEY_HASH = GetLegacyHash("Gems");
    static constexpr int DEFAULT_REWARD_ICONS = 25;
    static constexpr std::int32_t SEAGULL_VIDEO_HASH = GetLegacyHash("Seagull");
    static constexpr float SEAGULL_FIRST_COOLDOWN_TIME = 40.0f;
    static constexpr float SEAGULL_COOLDOWN_TIME = 80.0f;
    static constexpr float SEAGULL_START_DELAY = 1.0f;
    static constexpr float SEAGULL_FLIGHT_TIME = 6.0f;
    static inline const engine::Vector2 SEAGULL_START_POSITION{-800.0f, 300.0f};
    static inline const engine::Vector2 SEAGULL_END_POSITION{800.0f, 300.0f};
    // The analytics item of the seagull's money, the sea parcel's too.
    static constexpr const char* SEAGULL_ITEM_TYPE = "Seagull";
    static constexpr const char* SEA_PARCEL_LOG = "海上包裹:";
    static constexpr const char* COLLECT_MONEY_TEXT = "收钱";
    static constexpr std::int32_t COLLECT_MONEY_MIN_LEVEL = 3;  // shown above it
    static constexpr float COLLECT_MONEY_COOLDOWN = 5.0f;       // real seconds
    static constexpr float HIDE_DELAY = 0.3f;
    static constexpr float BUTTON_SLIDE_TIME = 0.4f;
    // Where the store and map buttons (left edge) and the shop button (right edge) slide in from.
    static constexpr float STORE_BUTTON_HIDDEN_X = -100.0f;
    static constexpr float IAP_BUTTON_HIDDEN_X = 130.0f;
    static constexpr float FADE_TIME = 0.3f;

    // Authored.
    engine::Ref<engine::CanvasGroup> topCanvasGroup;
    engine::Ref<ExperienceUIController> experienceUIController;
    engine::Ref<engine::RectTransform> flyingTextParent;  // holds the bills and texts flying to the counter
    engine::Ref<engine::RectTransform> flyingTarget;      // where they aim, by the money counter
    engine::Ref<engine::GameObject> dropButton;
    engine::Ref<engine::RectTransform> seagullButtonRectTrasnform;
    engine::AnimationCurve seagullVerticalMovementCurve;  // height over the flight's 0..1
    engine::Ref<engine::Image> seagullRawImage;           // the video, when it plays
    engine::Ref<engine::Image> seagullDefaultImage;       // the still picture otherwise
    float HiddenPageDelay = 0.3f;                         // seconds of the top panel's fades
    engine::Ref<engine::GameObject> fishingButtonObject;
    engine::Ref<engine::RectTransform> iapButtonRectTransform;  // the shop
    engine::Ref<engine::GameObject> iapRewardObject;            // a daily reward is waiting
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> storeButton;  // the skin store
    engine::Ref<engine::RectTransform> mapButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> shouQianButton;  // collect all money
    engine::Ref<engine::Text> shouQianText;
    // The video icon in front of the label (our labels draw no inline sprites).
    engine::Ref<engine::GameObject> shouQianVideoIcon;
    // The worker rush: one video starts every rush on offer.
    engine::Ref<engine::Button> daGongRenButton;
    engine::Ref<engine::Text> daGongRenText;
    engine::Ref<engine::GameObject> daGongRenVideoIcon;
    engine::Ref<HoverboardCountdownBehavior> hoverboardCountdown;  // the ride's plate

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
    static engine::Image* FadeImage();

    // While true the seagull timer does not fire; the attempt due meanwhile comes in the first
    // frame after. The tutorial camera, a level-up and fishing hold it.
    static bool IsSeagulPaused() { return isSeagulPaused; }
    static void SetSeagulPaused(bool paused) { isSeagulPaused = paused; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Follows the experience and the loaded world, and draws the experience at once.
    void Init() override;
    void Show() override;
    void Hide() override;
    // Ends the seagull, then hides.
    void Unload() override;

    // A new world was loaded: its level cap may differ, so the experience bar is drawn again at once.
    void OnLevelLoaded();

    // Fade the top panel out or in over HiddenPageDelay.
    void HideTopPanel();
    void ShowTopPanel();

    // Page buttons. A page that is not in the game yet gets the button sound and a log line.
    void IAPButton();
    void StoreButton();
    void MapButton();
    void ShowSettingsButton();
    // Slide in from the screen's edge; the hide operations only switch the button off.
    void ShowStoreButton();
    void ShowMapButton();
    void ShowIAPButton();
    void HideStoreButton();
    void HideMapButton();
    void HideIAPButton();

    // Empties the carried stack (the items are discarded).
    void DropButton();
    void SetDropButtonState(bool state);

    // The fishing button: pops in and then pulses, once per fishing request.
    void ShowFishingButton();
    void HideFishingButton();
    void DisableFishingButton();
    void OnFishingButtonClicked();
    void ResetFishingPreviewState() { isFishingPreviewed = false; }
    bool IsFishingButtonActive() const { return isFishingButtonActive; }

    // The seagull offer.
    void ActivateSeagullButton();
    void DisableSeagullButton();
    void OnSeagullButtonClicked();
    // The reward window for the seagull or the sea parcel, paying `moneyAmount` with the icons.
    void OpenSeagullPanel(std::int32_t moneyAmount, RVType type);
    // The sea parcel the automatic offer pushes.
    void OnHaiShangButtonClicked();
    // Game-clock time of the next seagull attempt.
    double SeagullLastActivationTime() const { return seagullLastActivationTime; }
    bool IsSeagullFlying() const;

    // The collect-all-money button.
    void UpdateCoinText();
    void ShouQianActive();
    // Re-evaluates the button until it has been shown once.
    void ShouQianActiveEX();
    void ShouQianClick();
    bool ShouQianState() const { return shouQianState; }

    // The worker-rush button: shown exactly while its advert is ready (set-up and end of a rush).
    static constexpr const char* WORKERS_RUSH_TEXT = "打工人";
    void DaGongRenActive();
    void TimeEndBack() { DaGongRenActive(); }
    // Its video, then every rush on offer starts.
    void DaGongRenClick();
    engine::GameObject* DaGongRen() const;
    HoverboardCountdownBehavior* HoverboardCountdown() const { return hoverboardCountdown.Get(); }

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("topCanvasGroup", topCanvasGroup);
        v("experienceUIController", experienceUIController);
        v("flyingTextParent", flyingTextParent);
        v("flyingTarget", flyingTarget);
        v("dropButton", dropButton);
        v("seagullButtonRectTrasnform", seagullButtonRectTrasnform);
        v("seagullVerticalMovementCurve", seagullVerticalMovementCurve);
        v("seagullRawImage", seagullRawImage);
        v("seagullDefaultImage", seagullDefaultImage);
        v("HiddenPageDelay", HiddenPageDelay);
        v("fishingButtonObject", fishingButtonObject);
        v("iapButtonRectTransform", iapButtonRectTransform);
        v("iapRewardObject", iapRewardObject);
        v("fadeImage", fadeImage);
        v("storeButton", storeButton);
        v("mapButton", mapButton);
        v("settingsButton", settingsButton);
        v("shouQianButton", shouQianButton);
        v("shouQianText", shouQianText);
        v("shouQianVideoIcon", shouQianVideoIcon);
        v("daGongRenButton", daGongRenButton);
        v("daGongRenText", daGongRenText);
        v("daGongRenVideoIcon", daGongRenVideoIcon);
        v("hoverboardCountdown", hoverboardCountdown);
    }

    static void ResetState() { isSeagulPaused = false; }

private:
    void BindButtons();
    void SubscribeToPlayer();
    void UnsubscribeFromPlayer();
    void SlideIn(engine::RectTransform* button, engine::Vector2 home, float hiddenX);
    void GrantCollectAllMoney();
    static bool WeekPurchase();

    static inline bool isSeagulPaused = false;

    bool buttonsBound = false;
    engine::Ref<StorageBehavior> subscribedStorage;
    Delegate<void()>::Handle storageEmptiedHandle = 0;
    Delegate<void(int)>::Handle storageCountHandle = 0;
    Delegate<void()>::Handle gemIconHandle = 0;
    Delegate<void()>::Handle shouQianExperienceHandle = 0;
    Delegate<void()>::Handle shouQianLevelHandle = 0;
    Connection dailyRewardConnection;

    double seagullLastActivationTime = 0;
    std::shared_ptr<TweenCase> seagullMovementTweenCase;
    std::shared_ptr<TweenCase> seagullStartCase;  // the second between the attempt and the flight
    VideoPreviewCase* seagullVideoPreview = nullptr;

    bool isFishingButtonActive = false;
    bool isFishingPreviewed = false;
    std::shared_ptr<TweenCase> fishingScaleTween;

    std::shared_ptr<TweenCase> topPanelFadeCase;
    std::shared_ptr<TweenCase> hideCase;
    std::shared_ptr<TweenCase> fadeImageCase;
    std::shared_ptr<TweenCase> storeButtonCase, mapButtonCase, iapButtonCase;
    engine::Vector2 defaultStoreButtonPosition{};
    engine::Vector2 defaultMapButtonPosition{};
    engine::Vector2 defaultIAPButtonPosition{};

    bool shouQianState = false;
    bool shouQianRequested = false;  // the advert is out: no second tap until it answers
    bool daGongRenRequested = false;
    std::shared_ptr<TweenCase> shouQianCooldownCase;
};

}  // namespace Brightwell::HarborFalcon
