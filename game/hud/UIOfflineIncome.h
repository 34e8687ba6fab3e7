#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/DateTime.h"
#include "framework/ui/UIPage.h"
#include "game/hud/WindowSlide.h"
#include "game/port/IOfflineIncome.h"

namespace Brightwell::HarborFalcon {

// Pays the returning player for the time away: the share of the level's shared reward amount
// that the hours away make of the authored maximum. Shown at most once a run, never on the first
// run, and only when it pays something. The last-closed time is a stored preference this page
// writes on every loss of focus, when it skips, and when the reward is taken.
class UIOfflineIncome final : public UIPage, public IOfflineIncome {
public:
    static inline const engine::Vector2 DEFAULT_POSITION{0.0f, 370.0f};
    static inline const engine::Vector2 HIDE_POSITION{0.0f, -2000.0f};
    static constexpr float FADE_ALPHA = WindowSlide::FADE_ALPHA;
    static constexpr float MOVE_TIME = WindowSlide::MOVE_TIME;

    // Authored.
    float hoursOfflineToGetMaxReward = 8.0f;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> getRewardButton;

    // The pay for `hoursAway` out of `maxHours`, of `sharedAmount`, truncated. Nothing for a
    // maximum that is not above 0 (there is no share to take of it) or for time running back.
    static std::int32_t RewardFor(double hoursAway, float maxHours, std::int32_t sharedAmount);

    void OnDestroy() override;
    // A page that never woke hears no OnDestroy, but it registered itself in Init.
    ~UIOfflineIncome() override;
    // While it is displayed; while it is hidden the game controller stores the time.
    void OnApplicationFocus(bool focused) override;

    void Init() override;
    void Show() override;
    void Hide() override;
    void ShowIfNeeded() override;

    std::int32_t CalculateReward() const;
    static void SaveGameClosedTime();
    void GetRewardButton();

    bool RewardShown() const { return rewardShown; }
    std::int32_t CurrentReward() const { return currentReward; }

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
        v("hoursOfflineToGetMaxReward", hoursOfflineToGetMaxReward);
        v("fadeImage", fadeImage);
        v("panelRectTransform", panelRectTransform);
        v("rewardText", rewardText);
        v("getRewardButton", getRewardButton);
    }

private:
    bool rewardShown = false;
    std::int32_t currentReward = 0;
    int clickId = 0;
    WindowSlide slide;
};

void RegisterOfflineIncomeComponents();

}  // namespace Brightwell::HarborFalcon
