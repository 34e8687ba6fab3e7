#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pool/Pool.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/ExperienceDatabase.h"
#include "game/progression/IExperienceBar.h"
#include "game/progression/INewLevelPanel.h"

namespace Brightwell::HarborFalcon {

class ExperienceController;
class ExperienceStarsManager;
class UnlockedXPItemBehUI;

// The experience part of the game screen: the level number, the bar (a front fill that moves
// once a flight of stars has landed and a white ghost fill under it that steps forward with
// every star) and the points into the level over the level's span; and the new-level panel
// that opens when a level is reached: the level with a star burst, its bonus items one by one,
// its money reward counted up, doubled for a rewarded video, and paid when the panel closes.
class ExperienceUIController final : public engine::Component, public IExperienceBar, public INewLevelPanel {
public:
    static constexpr const char* MAX_LEVEL_TEXT = "满级";
    static constexpr const char* REWARD_NAME = "rewarded_experience";
    static constexpr const char* SUGGESTED_PLACEMENT_TYPE = "Default";
    static inline const engine::Vector2 DEFAULT_POSITION{0.0f, 330.0f};
    static inline const engine::Vector2 HIDE_POSITION{0.0f, 2000.0f};
    static constexpr float BAR_DELAY = 0.5f;
    static constexpr float BAR_TIME = 0.3f;
    static constexpr float GHOST_STEP_TIME = 0.1f;
    static constexpr float FADE_ALPHA = 0.75f;
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float SLIDE_IN_TIME = 0.3f;
    static constexpr float BURST_TIME = 0.7f;
    static constexpr float ROW_STAGGER = 0.5f;
    static constexpr float COUNT_UP_TIME = 0.8f;
    static constexpr float DOUBLE_COUNT_TIME = 0.6f;
    static constexpr float CLAIM_FADE_TIME = 0.3f;
    static constexpr float SLIDE_OUT_TIME = 0.5f;
    static constexpr float PLACEMENT_AD_DELAY = 1.25f;  // real seconds after opening

    // Authored: the bar.
    engine::Ref<engine::Image> expProgressFillImage;
    engine::Ref<engine::Image> expProgressBackFillImage;  // the white ghost fill, under the front one
    engine::Ref<engine::Text> expLevelText;
    engine::Ref<engine::Text> expProgressText;
    // Authored: the new-level panel.
    engine::Ref<engine::GameObject> newLevelPanel;
    engine::Ref<engine::Image> fadePanelImage;
    engine::Ref<engine::RectTransform> newLevelPanelRectTransform;
    engine::Ref<engine::Image> newLevelPanelShineImage;
    engine::Ref<engine::RectTransform> bigStartRectTransform;
    engine::Ref<engine::RectTransform> leftSmallStartRectTransform;
    engine::Ref<engine::RectTransform> rightSmallStartRectTransform;
    engine::Ref<engine::RectTransform> levelUpTextRectTransform;
    engine::Ref<engine::Text> newlyReachedLevelText;
    engine::Ref<engine::RectTransform> unlockedItemsHolder;
    engine::TemplateRef unlockedItemTemplate;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> claimText;
    engine::Ref<engine::CanvasGroup> rewardPanelCanvasGroup;
    engine::Ref<engine::Button> closeFullscreenButton;
    engine::Ref<engine::Button> claimCloseButton;
    engine::Ref<engine::Button> multiplyRewardButton;
    engine::Ref<ExperienceStarsManager> starsManager;
    engine::Ref<engine::Button> StarButton;

    void Awake() override;
    void OnDestroy() override;

    // Binds the experience controller and draws the bar at once; answers the bar and the panel
    // from now on.
    void Init(ExperienceController* controller);
    // Draws the bar; `onComplete` once it is drawn (at once when drawn instantly).
    void UpdateUI(bool instantly, std::function<void()> onComplete);
    void UpdateUI(bool instantly) override { UpdateUI(instantly, nullptr); }
    void PlayXpGainedAnimation(std::int32_t starsAmount, engine::Vector3 worldPos,
                               std::function<void()> onComplete) override;
    void OnStarHitted();

    void ShowNewLevelPanel(const ExperienceLevelData& data, std::function<void()> onClosed);
    void Show(const ExperienceLevelData& data, std::function<void()> onClosed) override {
        ShowNewLevelPanel(data, std::move(onClosed));
    }
    void ClosePanelButton();
    void MultiplyRewardButton();

    bool IsPanelOpen() const { return panelOpen; }
    // The panel's close buttons take taps (its reveal has ended).
    bool IsClaimable() const;
    std::int32_t CurrentMoneyReward() const { return currentMoneyReward; }
    const std::vector<engine::Ref<UnlockedXPItemBehUI>>& RewardPanels() const { return rewardPanels; }

    template <class V>
    void Fields(V& v) {
        v("expProgressFillImage", expProgressFillImage);
        v("expProgressBackFillImage", expProgressBackFillImage);
        v("expLevelText", expLevelText);
        v("expProgressText", expProgressText);
        v("newLevelPanel", newLevelPanel);
        v("fadePanelImage", fadePanelImage);
        v("newLevelPanelRectTransform", newLevelPanelRectTransform);
        v("newLevelPanelShineImage", newLevelPanelShineImage);
        v("bigStartRectTransform", bigStartRectTransform);
        v("leftSmallStartRectTransform", leftSmallStartRectTransform);
        v("rightSmallStartRectTransform", rightSmallStartRectTransform);
        v("levelUpTextRectTransform", levelUpTextRectTransform);
        v("newlyReachedLevelText", newlyReachedLevelText);
        v("unlockedItemsHolder", unlockedItemsHolder);
        v("unlockedItemTemplate", unlockedItemTemplate);
        v("rewardText", rewardText);
        v("claimText", claimText);
        v("rewardPanelCanvasGroup", rewardPanelCanvasGroup);
        v("closeFullscreenButton", closeFullscreenButton);
        v("claimCloseButton", claimCloseButton);
        v("multiplyRewardButton", multiplyRewardButton);
        v("starsManager", starsManager);
        v("StarButton", StarButton);
    }

private:
    // The bar's fill for these points: 0 when the level's span is empty.
    static float FillFor(std::int64_t points, std::int64_t from, std::int64_t to);
    engine::Routine PanelAnimation();
    void SetCloseButtonsInteractable(bool on);
    void ShowClaimButton(bool on);
    void SetRewardText(std::int32_t amount);
    void PayReward();
    void KillBarTweens();

    engine::Ref<ExperienceController> expController;
    std::unique_ptr<Pool> unlockedItemsPool;
    std::vector<engine::Ref<UnlockedXPItemBehUI>> rewardPanels;
    std::int32_t displayedExpPoints = 0;
    std::int32_t currentMoneyReward = 0;
    std::shared_ptr<TweenCase> levelUpPanelCloseTween;
    std::function<void()> OnNewLevelPanelClosed;
    std::int32_t hittedStarsAmount = 0;
    std::int32_t fixedStarsAmount = 0;
    float currentFillAmount = 0;
    float targetFillAmount = 0;
    std::shared_ptr<TweenCase> whiteFillbarCase;
    std::shared_ptr<TweenCase> barDelayCase, barFillCase, barCountCase;
    std::function<void()> barComplete;  // of the animated redraw under way
    std::shared_ptr<TweenCase> fadeCase, claimCase, doubleCountCase;
    engine::RoutineHandle panelRoutine;
    bool panelOpen = false;
    bool registered = false;
    std::vector<std::pair<engine::Ref<engine::Button>, int>> clickIds;
    // Captured when the object is created.
    engine::Vector2 leftStarPosition, rightStarPosition, levelUpTextPosition;
    engine::Quaternion leftStarRotation, rightStarRotation;
    engine::Color shineColor, claimColor;
};

void RegisterExperienceUIComponents();

}  // namespace Brightwell::HarborFalcon
